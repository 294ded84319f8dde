#pragma once

class Fl_RGB_Image;

// MAINICON: the program's 32 x 32, 16-colour icon.
const Fl_RGB_Image& MainIcon();
