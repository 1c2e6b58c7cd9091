#include "menu/SupportivePplList.h"

// A stand-in until the credits list is written, so that the conductor links.
void SupportivePplList::ScrumbleList() {}
