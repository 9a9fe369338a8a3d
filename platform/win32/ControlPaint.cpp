// The look of the built-in controls and of dialogs built from templates: the
// dialog's face, static text, push buttons and progress bars, drawn with cairo
// into a DIB section and put on the window with BitBlt, so that they show on
// every display (X11 and the memory display) the same way.
#include "ControlPaint.h"
#include "DrawnDialogs.h"

#include "cairo/LazyCairo.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "UserInternal.h"
#include "Win32Gdi.h"

namespace win32user {

namespace {

// The dialog font: a plain sans face at 8 points on a 96 dpi screen.
constexpr const char* kFace = "DejaVu Sans";
// 8 points are 8/72 inch, which at 96 dots per inch makes about 10.67 pixels.
constexpr double kFontPixels = 8.0 * 96.0 / 72.0;

constexpr std::uint32_t kFaceColour = 0xF0F0F0;
constexpr std::uint32_t kTextColour = 0x000000;
constexpr std::uint32_t kGreyText = 0x838383;
constexpr std::uint32_t kButtonFace = 0xE1E1E1, kButtonBorder = 0xADADAD;
constexpr std::uint32_t kDefaultBorder = 0x0078D7;
constexpr std::uint32_t kPressedFace = 0xCCE4F7, kPressedBorder = 0x005499;
constexpr std::uint32_t kDisabledFace = 0xCCCCCC, kDisabledBorder = 0xBFBFBF;
constexpr std::uint32_t kBarTrough = 0xE6E6E6, kBarBorder = 0xBCBCBC, kBarFill = 0x06B025;

// Colours are 0xRRGGBB, and cairo wants each part from 0 to 1: 0x0078D7 becomes 0, 120/255 and
// 215/255.
void SetColour(cairo_t* cr, std::uint32_t rgb) {
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                         (rgb & 0xFF) / 255.0);
}

// Measuring and drawing both go through this font set-up, so the dialog units fit the text that is
// later drawn. Grey antialiasing keeps coloured subpixel fringes out of the image.
void UseFont(cairo_t* cr) {
    cairo_select_font_face(cr, kFace, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, kFontPixels);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    // cairo keeps its own copy of the options, so they can be freed at once.
    cairo_font_options_destroy(options);
}

double TextWidth(cairo_t* cr, const std::string& text) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // The advance counts the spacing around the glyphs and trailing blanks, which the inked width
    // would leave out.
    return e.x_advance;
}

// Lines of a text as a static control shows it: broken at line feeds, and
// between words where a line would be wider than the control. A word wider
// than the control stands alone on its line and is cut by the clip.
std::vector<std::string> WrapLines(cairo_t* cr, const std::string& text, double width) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    for (;;) {
        const std::size_t end = text.find('\n', at);
        std::string paragraph =
            text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        // A line ending of CR LF leaves the CR at the end of the paragraph; it would otherwise be
        // measured and drawn.
        if (!paragraph.empty() && paragraph.back() == '\r')
            paragraph.pop_back();
        std::string line;
        std::size_t pos = 0;
        // The test is <= so that an empty paragraph still makes one pass and gives one empty line:
        // "a\n\nb" comes out as three lines. Splitting at each single space keeps double spaces
        // inside a line, while spaces at its start are dropped.
        while (pos <= paragraph.size()) {
            std::size_t space = paragraph.find(' ', pos);
            if (space == std::string::npos)
                space = paragraph.size();
            const std::string word = paragraph.substr(pos, space - pos);
            const std::string candidate = line.empty() ? word : line + " " + word;
            // The first word of a line is taken without measuring, so a word that is too wide
            // never pushes an empty line ahead of itself.
            if (!line.empty() && TextWidth(cr, candidate) > width) {
                lines.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
            pos = space + 1;
        }
        lines.push_back(line);
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
    return lines;
}

// A window's client area drawn by `draw` into an opaque image and put on the
// window.
template <typename Draw> void PaintWith(HWND hwnd, Draw draw) {
    PAINTSTRUCT ps;
    // BeginPaint and EndPaint run even when the client area is empty and nothing is drawn; without
    // the pair the window would stay marked as needing paint.
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client{};
    GetClientRect(hwnd, &client);
    const int w = client.right, h = client.bottom;
    if (dc && w > 0 && h > 0) {
        BITMAPINFO bi{};
        // The negative height makes the DIB top-down, so its first row is the top one, as cairo
        // expects. At 32 bits a pixel the rows need no padding, which is why w * 4 serves as the
        // stride below.
        bi.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        HDC mem = CreateCompatibleDC(dc);
        HBITMAP dib = mem ? CreateDIBSection(mem, &bi, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
        if (dib && bits) {
            // Rows of B,G,R,A bytes are what cairo's ARGB32 holds on a
            // little-endian machine; every pixel drawn here is opaque.
            cairo_surface_t* surface = cairo_image_surface_create_for_data(
                static_cast<unsigned char*>(bits), CAIRO_FORMAT_ARGB32, w, h, w * 4);
            cairo_t* cr = cairo_create(surface);
            UseFont(cr);
            draw(cr, w, h);
            cairo_destroy(cr);
            // cairo draws straight into the DIB's memory, so its drawing has to be finished before
            // BitBlt reads the pixels, and the surface must be gone before the DIB that owns them
            // is deleted.
            cairo_surface_flush(surface);
            cairo_surface_destroy(surface);
            HGDIOBJ old = SelectObject(mem, dib);
            BitBlt(dc, 0, 0, w, h, mem, 0, 0, SRCCOPY);
            // A bitmap still selected into a device context cannot be deleted, so the old one goes
            // back first.
            SelectObject(mem, old);
        }
        if (dib)
            DeleteObject(dib);
        if (mem)
            DeleteDC(mem);
    }
    EndPaint(hwnd, &ps);
}

// A snapshot of the window fields the painters need, so that they draw without holding gWindows.
struct ControlState {
    std::string text;
    DWORD style = 0;
    bool pressed = false;
    int low = 0, high = 100, pos = 0;
};

// Answers false when the window no longer exists; the painters then return without painting.
bool ReadState(HWND hwnd, ControlState* out) {
    std::lock_guard<std::mutex> lock(gWindows);
    Window* w = Find(hwnd);
    if (!w)
        return false;
    out->text = w->text;
    out->style = w->style;
    out->pressed = w->pressed;
    out->low = w->rangeLow;
    out->high = w->rangeHigh;
    out->pos = w->pos;
    return true;
}

// Fills the whole area with the border colour and then covers all but the edge with the fill, so
// the border lies wholly inside w by h and no line has to be stroked.
void Frame(cairo_t* cr, int w, int h, std::uint32_t fill, std::uint32_t border, int thickness) {
    SetColour(cr, border);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    SetColour(cr, fill);
    cairo_rectangle(cr, thickness, thickness, w - 2 * thickness, h - 2 * thickness);
    cairo_fill(cr);
}

} // namespace

BaseUnits CairoBaseUnits() {
    // Measured once, as the system measures the dialog font: the average
    // width of the 52 letters (rounded), and the font's height.
    static const BaseUnits units = [] {
        // These units stay in force when the font cannot be set up or measures as nothing, so no
        // dialog is scaled by zero.
        BaseUnits s{6, 13};
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
        cairo_t* cr = cairo_create(surface);
        UseFont(cr);
        if (cairo_status(cr) == CAIRO_STATUS_SUCCESS) {
            cairo_font_extents_t fe;
            cairo_font_extents(cr, &fe);
            const double letters =
                TextWidth(cr, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
            // Halves the average width of a letter pair, rounding to nearest: 52 letters 338
            // pixels wide give 338 / 26 = 13, then (13 + 1) / 2 = 7.
            const int cx = static_cast<int>((letters / 26.0 + 1.0) / 2.0);
            const int cy = static_cast<int>(std::ceil(fe.ascent + fe.descent));
            if (cx > 0 && cy > 0)
                s = BaseUnits{cx, cy};
        }
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
        return s;
    }();
    return units;
}

void CairoDialogFace(HWND dialog) {
    PaintWith(dialog, [](cairo_t* cr, int w, int h) {
        SetColour(cr, kFaceColour);
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_fill(cr);
    });
}

// Draws the text from the top left corner, one wrapped line under another, clipped to the control.
void CairoStatic(HWND hwnd) {
    ControlState s;
    if (!ReadState(hwnd, &s))
        return;
    PaintWith(hwnd, [&](cairo_t* cr, int w, int h) {
        SetColour(cr, kFaceColour);
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_fill(cr);
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_clip(cr);
        cairo_font_extents_t fe;
        cairo_font_extents(cr, &fe);
        const double lineHeight = std::ceil(fe.ascent + fe.descent);
        SetColour(cr, (s.style & WS_DISABLED) ? kGreyText : kTextColour);
        // cairo places text by its baseline, so the first line starts one ascent down to have its
        // top at the upper edge.
        double y = std::round(fe.ascent);
        for (const std::string& line : WrapLines(cr, s.text, w)) {
            // Stops at the first line whose top lies below the control; a line that is partly
            // visible is still drawn and cut by the clip.
            if (y - fe.ascent >= h)
                break;
            cairo_move_to(cr, 0, y);
            cairo_show_text(cr, line.c_str());
            y += lineHeight;
        }
    });
}

void CairoButton(HWND hwnd) {
    ControlState s;
    if (!ReadState(hwnd, &s))
        return;
    const bool disabled = (s.style & WS_DISABLED) != 0;
    // The low four bits of the style hold the kind of button; the other bits are flags and must be
    // masked off before comparing.
    const bool isDefault = (s.style & 0x0F) == BS_DEFPUSHBUTTON;
    PaintWith(hwnd, [&](cairo_t* cr, int w, int h) {
        SetColour(cr, kFaceColour);
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_fill(cr);
        // The order decides which look wins when several apply: disabled before pressed, pressed
        // before default.
        if (disabled)
            Frame(cr, w, h, kDisabledFace, kDisabledBorder, 1);
        else if (s.pressed)
            Frame(cr, w, h, kPressedFace, kPressedBorder, 1);
        else if (isDefault)
            Frame(cr, w, h, kButtonFace, kDefaultBorder, 2);
        else
            Frame(cr, w, h, kButtonFace, kButtonBorder, 1);
        // The clip is set after the frame is drawn and keeps a long caption off the border, even
        // the default button's two pixels.
        cairo_rectangle(cr, 2, 2, std::max(w - 4, 0), std::max(h - 4, 0));
        cairo_clip(cr);
        cairo_font_extents_t fe;
        cairo_font_extents(cr, &fe);
        const double tw = TextWidth(cr, s.text);
        const double shift = s.pressed && !disabled ? 1 : 0;
        SetColour(cr, disabled ? kGreyText : kTextColour);
        // Centres the caption by its font height. With h 23, ascent 10 and descent 3 the baseline
        // is (23 + 10 - 3) / 2 = 15, so the text spans 5 to 18. A pressed button's caption moves
        // one pixel right and down.
        cairo_move_to(cr, std::round((w - tw) / 2) + shift,
                      std::round((h + fe.ascent - fe.descent) / 2) + shift);
        cairo_show_text(cr, s.text.c_str());
    });
}

void CairoProgress(HWND hwnd) {
    ControlState s;
    if (!ReadState(hwnd, &s))
        return;
    PaintWith(hwnd, [&](cairo_t* cr, int w, int h) {
        Frame(cr, w, h, kBarTrough, kBarBorder, 1);
        const int span = s.high - s.low;
        const int inner = std::max(w - 2, 0);
        // The filled part of the inside width, computed in 64 bits so the product cannot overflow.
        // With a range of 0 to 100, position 50 and w 202, inner is 200 and 100 pixels are filled.
        // An empty range fills nothing instead of dividing by zero.
        const int filled =
            span > 0 ? static_cast<int>(static_cast<long long>(s.pos - s.low) * inner / span) : 0;
        if (filled > 0) {
            SetColour(cr, kBarFill);
            cairo_rectangle(cr, 1, 1, std::min(filled, inner), std::max(h - 2, 0));
            cairo_fill(cr);
        }
    });
}

// Call this before creating dialogs: their sizes are worked out from the base units at creation,
// and installing the painter changes those units. The table is static because only its address is
// stored.
void UseDrawnDialogs() {
    static const ControlPainter painter{&CairoBaseUnits, &CairoDialogFace, &CairoStatic,
                                        &CairoButton, &CairoProgress};
    SetControlPainter(&painter);
}

} // namespace win32user
