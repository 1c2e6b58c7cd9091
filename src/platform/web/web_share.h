#pragma once

// Sharing in a browser: the picture is saved as a download and the text is copied to the clipboard.
void InstallWebShareSheet();
