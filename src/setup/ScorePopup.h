#pragma once

class Manager;

// Puts the bonus pop-up where no row or banner will pass while it shows: rows span the whole
// width, so only heights matter. Nearest above the ship first, then the rest of the field.
void PlaceScorePopup(Manager& manager, float hudBarHeight);
