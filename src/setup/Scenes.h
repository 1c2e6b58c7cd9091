#pragma once

// Registers every scene of the game under its name and build index.
void RegisterScenes();

inline constexpr const char* kMainMenu = "MainMenu";
inline constexpr const char* kMainGame = "MainGame";
