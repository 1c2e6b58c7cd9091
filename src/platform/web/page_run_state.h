#pragma once

// Tells the page's script where the player stands in a run ("playing", "paused", ...), once for
// each change: the page keeps the screen on and goes full screen only while a run plays.
void TellPageRunState(const char* state);
