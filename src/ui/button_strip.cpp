/*
 * Builds a 4-bit bitmap file in memory from rows of hexadecimal digits and a table of 16 colours,
 * and draws it on a device context. The file is made once, on the first call of ButtonStripFile,
 * and then shared. DrawButtonStrip copies only the information header and the palette, and takes
 * the pixels straight from the shared file. As background pixels hold index 0, changing that one
 * entry in the copy recolours the background without touching a pixel.
 */
#include "ui/button_strip.h"

#include <cstring>
#include <string_view>

namespace ui {

namespace {

// The colours of the images (blue, green, red); 0 is the background, drawn in the bar's colour.
constexpr std::uint8_t kPalette[16][3] = {
    {0xC0, 0xC0, 0xC0}, {0x00, 0x00, 0x00}, {0x80, 0x80, 0x80}, {0xFF, 0xFF, 0xFF},
    {0x80, 0x30, 0x10}, {0xC0, 0x60, 0x20}, {0xE8, 0xA8, 0x80}, {0x10, 0x10, 0x90},
    {0x30, 0x30, 0xE0}, {0x10, 0x70, 0x10}, {0x30, 0xB0, 0x30}, {0x00, 0xC0, 0xF0},
    {0xC0, 0xC0, 0xC0}, {0xF0, 0xFF, 0xFF}, {0x00, 0x80, 0xF0}, {0x90, 0x90, 0xF0},
};

// New, Delete, Move Up and Move Down, side by side. One hexadecimal digit per pixel, the index of
// its colour in kPalette; the rows from the top.
constexpr std::string_view kPixels[kStripHeight] = {
    "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000",
    "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000",
    "0002222222220000000000000000000000000000000000000000000000000000000000000000000000000000",
    "00023333332c2000000000000000000000000000000000000000004000000000000000000044444000000000",
    "00023333332cc200000000000088700000000788000000000000045400000000000000000046554000000000",
    "00023333332ccc20000000000008870000007880000000000000465540000000000000000046554000000000",
    "0002333333222220000000000000887000078800000000000004565554000000000000000046554000000000",
    "0002366666633320000000000000088700788000000000000045565555400000000000000046554000000000",
    "0002333333333320000000000000008877880000000000000455565555540000000000000046554000000000",
    "0002366666633399000000000000000887800000000000004555565555554000000004555556555555540000",
    "00023333333339aa900000000000000788700000000000045555565555555400000000455556555555400000",
    "00023666666339aa900000000000007888870000000000000000465540000000000000045556555554000000",
    "00023333333999aa999900000000078800887000000000000000465540000000000000004556555540000000",
    "00023333339aaaaaaaa900000000788000088700000000000000465540000000000000000456555400000000",
    "00023333339aaaaaaaa900000007880000008870000000000000465540000000000000000046554000000000",
    "00023333333999aa999900000078800000000887000000000000465540000000000000000004540000000000",
    "00023333333339aa900000000000000000000000000000000000444440000000000000000000400000000000",
    "00022222222229aa900000000000000000000000000000000000000000000000000000000000000000000000",
    "0000000000000999900000000000000000000000000000000000000000000000000000000000000000000000",
    "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000",
};

// 88 pixels make 44 bytes. Bitmap rows must fill a multiple of 4 bytes, so another width could
// need padding, which MakeStripFile does not add.
constexpr std::size_t kRowBytes = kStripWidth / 2;  // 4 bits a pixel; a multiple of 4 already
constexpr std::size_t kHeaderBytes = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
constexpr std::size_t kPaletteBytes = 16 * sizeof(RGBQUAD);
// 14 + 40 bytes of headers, 64 of palette and 44 * 20 = 880 of pixels make 998.
constexpr std::size_t kFileBytes = kHeaderBytes + kPaletteBytes + kRowBytes * kStripHeight;
static_assert(kFileBytes == 998);

// Takes 0-9 and lower-case a-f only: '9' gives 9 and 'c' gives 12, while an upper-case letter
// would give a wrong index.
std::uint8_t Digit(char c) {
    return static_cast<std::uint8_t>(c <= '9' ? c - '0' : c - 'a' + 10);
}

std::vector<std::uint8_t> MakeStripFile() {
    // The zero fill also supplies the fourth, reserved byte of each palette entry, which is not
    // written below.
    std::vector<std::uint8_t> file(kFileBytes, 0);
    BITMAPFILEHEADER header{};
    header.bfType = 0x4D42;  // "BM"
    header.bfSize = kFileBytes;
    // The pixels start at 54 + 64 = 118.
    header.bfOffBits = kHeaderBytes + kPaletteBytes;
    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = kStripWidth;
    info.biHeight = kStripHeight;  // the rows from the bottom
    info.biPlanes = 1;
    info.biBitCount = 4;
    info.biCompression = BI_RGB;
    info.biSizeImage = kRowBytes * kStripHeight;
    info.biClrUsed = 16;
    // Copied bytewise because the information header lands at offset 14, which is not aligned for
    // its 4-byte fields.
    std::memcpy(file.data(), &header, sizeof header);
    std::memcpy(file.data() + sizeof header, &info, sizeof info);
    std::uint8_t* palette = file.data() + kHeaderBytes;
    for (std::size_t i = 0; i < 16; ++i) {
        std::memcpy(palette + i * sizeof(RGBQUAD), kPalette[i], 3);
    }
    std::uint8_t* pixels = file.data() + header.bfOffBits;
    for (int row = 0; row < kStripHeight; ++row) {
        // The file's row 0 is the bottom one, so it takes kPixels[19], and row 19 takes
        // kPixels[0].
        const std::string_view digits = kPixels[kStripHeight - 1 - row];
        for (std::size_t x = 0; x < kRowBytes; ++x) {
            // Two pixels share a byte, the left one in the high four bits: the digits "2c" become
            // 0x2C.
            pixels[row * kRowBytes + x] =
                static_cast<std::uint8_t>(Digit(digits[2 * x]) << 4 | Digit(digits[2 * x + 1]));
        }
    }
    return file;
}

}  // namespace

const std::vector<std::uint8_t>& ButtonStripFile() {
    static const std::vector<std::uint8_t> file = MakeStripFile();
    return file;
}

void DrawButtonStrip(HDC dc, int x, int y, COLORREF background) {
    const std::vector<std::uint8_t>& file = ButtonStripFile();
    // The header with the palette, its background entry in the bar's colour.
    std::vector<std::uint8_t> info(file.begin() + sizeof(BITMAPFILEHEADER),
                                   file.begin() + kHeaderBytes + kPaletteBytes);
    // The copy begins after the file header, so the palette follows the information header
    // directly.
    RGBQUAD* palette = reinterpret_cast<RGBQUAD*>(info.data() + sizeof(BITMAPINFOHEADER));
    // A COLORREF has red in its lowest byte, while an RGBQUAD starts with blue: RGB(0xC0, 0x60,
    // 0x20) becomes {0x20, 0x60, 0xC0, 0}.
    palette[0] = {GetBValue(background), GetGValue(background), GetRValue(background), 0};
    // Copies all 20 rows unscaled; DIB_RGB_COLORS says that the palette holds colours, not indexes
    // into the device context's palette.
    SetDIBitsToDevice(dc, x, y, kStripWidth, kStripHeight, 0, 0, 0, kStripHeight,
                      file.data() + kHeaderBytes + kPaletteBytes,
                      reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS);
}

}  // namespace ui
