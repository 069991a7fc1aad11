#pragma once

// Positions and sizes first given in twips convert at 15 twips to one device-independent pixel.
inline constexpr int twipsPerPixel = 15;
