#include "menu/ColorChanger.h"

// A stand-in until the colour picker is written, so that the conductor links.
void ColorChanger::PutSelectedImgToRightPlace() {}
