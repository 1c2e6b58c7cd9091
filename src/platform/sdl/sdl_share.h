#pragma once

// On a desktop the share sheet is the system: the picture opens with its viewer and the subject
// and text go to the clipboard, ready to paste with it.
void InstallSdlShareSheet();
