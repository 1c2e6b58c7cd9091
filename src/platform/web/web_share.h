#pragma once

// Sharing in a browser: the picture goes to the system's share sheet with the text where the browser
// shares files, and is otherwise saved as a download with the text copied to the clipboard.
void InstallWebShareSheet();
