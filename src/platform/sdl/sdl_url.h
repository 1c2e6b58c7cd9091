#pragma once

// Web addresses open in the desktop's browser.
void InstallSdlUrlOpener();
