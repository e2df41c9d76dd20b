// Writes pictures as PNG files: 8-bit RGB, without compression (the picture stays exact and the
// writer small).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// pixels: width * height values 0xRRGGBB, row by row from the top. False when the file cannot be
// written.
bool WritePng(const std::string& path, int width, int height,
              const std::vector<std::uint32_t>& pixels);
