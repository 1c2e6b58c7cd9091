#pragma once

// Registers every scene of the game under its name and build index. A copy that keeps nothing of
// what is played (another copy has the data folder) says so on every scene.
void RegisterScenes(bool keepsSaves = true);

inline constexpr const char* kMainMenu = "MainMenu";
inline constexpr const char* kMainGame = "MainGame";
