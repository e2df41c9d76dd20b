#include "ui/window_picture.h"

#include <vector>

#include "support/png_file.h"

namespace ui_test {

namespace {

bool SaveScreenPicture(const RECT& rect, const std::string& path) {
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0) {
        return false;
    }
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
    SelectObject(memory, old);

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    const int rows = GetDIBits(memory, bitmap, 0, static_cast<UINT>(height), pixels.data(), &info,
                               DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    if (rows != height) {
        return false;
    }
    for (std::uint32_t& pixel : pixels) {
        pixel &= 0xFFFFFF;  // BGRA in memory reads as 0xAARRGGBB
    }
    return WritePng(path, width, height, pixels);
}

}  // namespace

bool SaveWindowPicture(HWND window, const std::string& path) {
    RECT rect{};
    return GetWindowRect(window, &rect) && SaveScreenPicture(rect, path);
}

bool SaveWindowsPicture(HWND first, HWND second, const std::string& path) {
    RECT a{};
    RECT b{};
    RECT both{};
    return GetWindowRect(first, &a) && GetWindowRect(second, &b) && UnionRect(&both, &a, &b) &&
           SaveScreenPicture(both, path);
}

}  // namespace ui_test
