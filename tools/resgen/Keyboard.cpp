#include "Keyboard.h"

#include <cairo.h>

#include <cstdio>

#include "Canvas.h"

namespace resgen {

namespace {

constexpr int kFirstNote = 21;
constexpr int kKeyCount = 88;

bool IsBlack(int note) {
    int pc = note % 12;
    return pc == 1 || pc == 3 || pc == 6 || pc == 8 || pc == 10;
}

} // namespace

KeyboardGeometry MakeKeyboardGeometry(int width, int height) {
    KeyboardGeometry g;
    g.width = width;
    g.height = height;
    g.upperRows = height - height * 23 / 70; // 47 of 70 rows hold the black keys
    g.firstNote = kFirstNote;
    int whiteCount = 0;
    for (int n = kFirstNote; n < kFirstNote + kKeyCount; ++n)
        if (!IsBlack(n))
            ++whiteCount;
    const int ww = width / whiteCount; // white key width in the lower rows (13)

    // Per white key's pitch class (C D E F G A B, by the key left of a
    // boundary): how far left of the boundary its segment starts, and the
    // black key on the boundary (reaching `blackLeft` left and `blackRight`
    // right of it; none after E and B). C# and F# sit left of their
    // boundary, D# and A# right of it, G# in the middle; each segment holds
    // its black key whole, so segments are 8, 14, 10, 14, 16, 9, 14, 14, 14,
    // 10, ... pixels wide from A0.
    struct Boundary {
        int segmentStart, blackLeft, blackRight;
    };
    auto boundaryAfter = [](int whiteNote) -> Boundary {
        switch (whiteNote % 12) {
        case 0:
            return {7, 6, 4}; // C | C# | D
        case 2:
            return {6, 4, 6}; // D | D# | E
        case 4:
            return {3, 0, 0}; // E | F
        case 5:
            return {7, 6, 4}; // F | F# | G
        case 7:
            return {6, 5, 5}; // G | G# | A
        case 9:
            return {5, 4, 6}; // A | A# | B
        default:
            return {4, 0, 0}; // B | C
        }
    };
    std::vector<int> whiteNotes;
    for (int n = kFirstNote; n < kFirstNote + kKeyCount; ++n)
        if (!IsBlack(n))
            whiteNotes.push_back(n);
    // Boundary k lies between white keys k - 1 and k (1 .. whiteCount - 1).
    std::vector<Boundary> boundary(whiteCount + 1, Boundary{0, 0, 0});
    for (int k = 1; k < whiteCount; ++k)
        boundary[k] = boundaryAfter(whiteNotes[k - 1]);

    // Segment k holds the right part of white key k - 1, the black key on
    // boundary k when there is one, and the left part of white key k;
    // segment 0 holds the left part of the first key, the last one the
    // whole of the last key's rest.
    for (int k = 0; k < whiteCount; ++k) {
        int left = k == 0 ? 0 : ww * k - boundary[k].segmentStart;
        int right = k + 1 == whiteCount ? width : ww * (k + 1) - boundary[k + 1].segmentStart;
        g.segments.push_back({left, right});
    }
    int white = 0;
    for (int n = kFirstNote; n < kFirstNote + kKeyCount; ++n) {
        DruveResources::KeyboardKey key{};
        key.note = n;
        if (IsBlack(n)) {
            const int b = ww * white;
            key.black = true;
            key.segmentA = white;
            key.segmentB = -1;
            key.bit = 4;
            key.upperLeft = b - boundary[white].blackLeft;
            key.upperRight = b + boundary[white].blackRight;
            key.lowerLeft = key.lowerRight = b;
        } else {
            const int k = white++;
            key.black = false;
            key.segmentA = k;
            key.segmentB = k + 1 < whiteCount ? k + 1 : -1;
            key.bit = k % 2 == 0 ? 2 : 1;
            key.lowerLeft = ww * k;
            key.lowerRight = k + 1 == whiteCount ? width : ww * (k + 1);
            key.upperLeft = ww * k + boundary[k].blackRight;
            key.upperRight =
                k + 1 < whiteCount ? ww * (k + 1) - boundary[k + 1].blackLeft : key.lowerRight;
        }
        g.keys.push_back(key);
    }
    return g;
}

int KeyboardGeometry::KeyAt(int x, int y) const {
    if (x < 0 || x >= width || y < 0 || y >= height)
        return -1;
    for (size_t i = 0; i < keys.size(); ++i) {
        const auto& k = keys[i];
        if (y < upperRows ? (x >= k.upperLeft && x < k.upperRight)
                          : (x >= k.lowerLeft && x < k.lowerRight))
            return static_cast<int>(i);
    }
    return -1;
}

void DrawKeyboardStates(Canvas& canvas, const KeyboardGeometry& g) {
    cairo_surface_t* s = cairo_get_target(canvas.cr());
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    const uint32_t whiteKey = 0xFFF4F4F2, whiteLit = 0xFF8FB4F2, blackKey = 0xFF202226,
                   blackLit = 0xFF3F6FD6, edge = 0xFF8A8D93, shade = 0xFFD9DADD;
    for (int state = 0; state < 8; ++state) {
        for (int y = 0; y < g.height; ++y) {
            uint32_t* row = reinterpret_cast<uint32_t*>(data + (state * g.height + y) * stride);
            for (int x = 0; x < g.width; ++x) {
                int i = g.KeyAt(x, y);
                uint32_t c = edge;
                if (i >= 0) {
                    const auto& k = g.keys[i];
                    bool lit = (k.bit & static_cast<unsigned>(state)) != 0;
                    if (k.black) {
                        c = lit ? blackLit : blackKey;
                    } else {
                        bool border = x == k.lowerLeft || y == g.height - 1 ||
                                      (y < g.upperRows && x == k.upperLeft && x == k.lowerLeft);
                        c = border ? edge : lit ? whiteLit : (y >= g.height - 3 ? shade : whiteKey);
                    }
                }
                row[x] = c;
            }
        }
    }
    cairo_surface_mark_dirty(s);
}

std::string KeyboardLayoutSource(const KeyboardGeometry& g, const std::string& imageName) {
    std::string out;
    char buf[256];
    out += "// Generated by tools/resgen from the keyboard picture's geometry; do not edit.\n"
           "// clang-format off\n";
    out +=
        "#include \"resources/KeyboardLayout.h\"\n\nnamespace DruveResources {\n\nnamespace {\n\n";
    out += "const KeyboardSegment kSegments[] = {\n";
    for (const auto& s : g.segments) {
        std::snprintf(buf, sizeof buf, "    {%d, %d},\n", s.left, s.right);
        out += buf;
    }
    out += "};\n\nconst KeyboardKey kKeys[] = {\n";
    for (const auto& k : g.keys) {
        std::snprintf(buf, sizeof buf, "    {%d, %s, %d, %d, %u, %d, %d, %d, %d},\n", k.note,
                      k.black ? "true" : "false", k.segmentA, k.segmentB, k.bit, k.upperLeft,
                      k.upperRight, k.lowerLeft, k.lowerRight);
        out += buf;
    }
    std::snprintf(buf, sizeof buf,
                  "};\n\n}  // namespace\n\nconst KeyboardLayout& OnScreenKeyboardLayout() {\n"
                  "    static const KeyboardLayout layout = {\"%s\", %d, %d, %d, %d, %d, %d, "
                  "kSegments, kKeys};\n    return layout;\n}\n\n}  // namespace DruveResources\n",
                  imageName.c_str(), g.width, g.height, g.upperRows, g.firstNote,
                  static_cast<int>(g.keys.size()), static_cast<int>(g.segments.size()));
    out += buf;
    return out;
}

} // namespace resgen
