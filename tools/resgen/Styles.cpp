#include "Styles.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

#include "Keyboard.h"

namespace resgen {

namespace {

// The palette: a light grey work surface, a dark frame, and one accent per
// browser family.
struct Palette {
    Rgba fill, border, accent, text;
};

Palette PaletteNamed(const std::string& name) {
    if (name == "base")
        return {Hex(0x9FA6B0), Hex(0x6B727D), Hex(0x4E62DB), Hex(0x000000)};
    if (name == "main")
        return {Hex(0xD4D8DE), Hex(0xA9B0BA), Hex(0x4E62DB), Hex(0x000000)};
    if (name == "sub")
        return {Hex(0xE2E5E9), Hex(0xB4BAC3), Hex(0x4E62DB), Hex(0x000000)};
    if (name == "row")
        return {Hex(0xD9DEE5), Hex(0xA7AFBB), Hex(0x4E62DB), Hex(0x000000)};
    if (name == "blue")
        return {Hex(0x151C2E), Hex(0x2F3B5C), Hex(0x6178C2), Hex(0xFFFFFF)};
    if (name == "red")
        return {Hex(0x24120F), Hex(0x4D2A23), Hex(0xC0543E), Hex(0xFFFFFF)};
    if (name == "param")
        return {Hex(0x171D10), Hex(0x35412A), Hex(0x89AD51), Hex(0xFFFFFF)};
    return {Hex(0xEEF0F3), Hex(0xB4BAC3), Hex(0x4E62DB), Hex(0x000000)}; // body
}

const Rgba kBlack = Hex(0x000000);
const Rgba kWhite = Hex(0xFFFFFF);
const Rgba kAccent = Hex(0x4E62DB);

using FrameFn = std::function<void(Canvas&, const ManifestEntry&, int frame, double y0)>;

void Panel(Canvas& c, const ManifestEntry& e, int, double y0) {
    Palette p = PaletteNamed(e.Option("pal", "body"));
    double w = e.width, h = e.height;
    c.FillRect(0, y0, w, h, p.fill);
    // A light top-left edge only: pages cut these panels to many sizes from
    // their top-left corner, so the look may not depend on the far edges.
    c.FillRect(0, y0, w, 1, Mix(p.fill, kWhite, 0.45));
    c.FillRect(0, y0, 1, h, Mix(p.fill, kWhite, 0.45));
    if (e.name == "Background_Base") {
        c.FillRect(0, y0, w, 12, Hex(0x7C848F));
        c.FillRoundRect(258, y0 + 20, 240, 58, 4, Hex(0x5E6671));
        c.FillRoundRect(261, y0 + 23, 234, 52, 3, Hex(0xC9D8C2));
        c.FillRoundRect(444, y0 + 55, 48, 18, 2, Hex(0xB9CAB1));
        c.SetColour(Hex(0x7C848F));
        cairo_arc(c.cr(), 82, y0 + 50, 40, 0, 2 * M_PI);
        cairo_fill(c.cr());
        c.SetColour(p.fill);
        cairo_arc(c.cr(), 82, y0 + 50, 25, 0, 2 * M_PI);
        cairo_fill(c.cr());
        c.FillRect(0, y0 + 520, w, h - 520, Hex(0x3A3F47));
        c.FillRoundRect(72, y0 + 524, 50, 78, 3, Hex(0x23262B));
        // Captions of the switches and the tempo knob that sit on this picture.
        struct Caption {
            const char* text;
            double centreX, baseline;
        } captions[] = {{"PROG", 162, 22},    {"COMBI", 194, 22},    {"SEQ", 226, 22},
                        {"GLOBAL", 162, 61},  {"FAVORITE", 530, 29}, {"PAGE", 530, 63},
                        {"BROWSER", 572, 63}, {"SW A", 632, 29},     {"SW B", 632, 63},
                        {"TEMPO", 690, 83}};
        for (const Caption& cap : captions) {
            int tw = c.TextWidth(cap.text, Face::SansBold, 7);
            c.Text(std::floor(cap.centreX - tw / 2.0), y0 + cap.baseline, cap.text, Face::SansBold,
                   7, Hex(0x2B2F36));
        }
    }
}

// The titles on a strip take their background from the strip at their own
// place on the page, a few pixels below and right of where the strip shows
// that part: so the strip is one flat colour away from its top and left edges.
void TitleBar(Canvas& c, const ManifestEntry& e, int, double y0) {
    double w = e.width, h = e.height;
    c.FillRect(0, y0, w, h, Hex(0xBCC6D3));
    c.FillRect(0, y0, w, 1, Hex(0xDCE3EC));
    c.FillRect(0, y0, 3, h, kAccent);
}

void Graph(Canvas& c, const ManifestEntry& e, int, double y0) {
    double w = e.width, h = e.height;
    c.FillRect(0, y0, w, h, Hex(0xFBFCFD));
    int grid = e.IntOption("grid", 6);
    for (int i = 1; i < grid; ++i) {
        double x = std::floor(w * i / grid) + 0.5, y = std::floor(h * i / grid) + 0.5;
        c.Line(x, y0, x, y0 + h, Hex(0xE1E6ED));
        c.Line(0, y0 + y, w, y0 + y, Hex(0xE1E6ED));
    }
    c.StrokeRect(0, y0, w, h, Hex(0x8A94A3));
}

void Tabs(Canvas& c, const ManifestEntry& e, int frame, double y0) {
    std::vector<std::string> labels = e.ListOption("labels");
    int tw = e.IntOption("tw", 76), gap = e.IntOption("gap", 5), first = e.IntOption("first", 0);
    double h = e.height;
    std::string pal = e.Option("pal", "");
    Rgba sel = pal.empty() ? Hex(0xD4D8DE) : PaletteNamed(pal).accent;
    Rgba unsel = pal.empty() ? Hex(0x7E8794) : Mix(PaletteNamed(pal).fill, kWhite, 0.15);
    size_t count = labels.empty() ? 1 : labels.size();
    for (size_t i = 0; i < count; ++i) {
        double x = static_cast<double>(i) * (tw + gap) + (i > 0 ? first : 0);
        double w = tw + (i == 0 ? first : 0);
        if (x + w > e.width)
            w = e.width - x;
        Rgba fill = frame == 0 ? sel : unsel;
        cairo_save(c.cr());
        cairo_rectangle(c.cr(), x, y0, w, h);
        cairo_clip(c.cr());
        c.FillRoundRect(x, y0 + 1, w, h + 6, 5, fill); // rounded top, square bottom
        cairo_restore(c.cr());
        c.Line(x + 4, y0 + 1.5, x + w - 4, y0 + 1.5, Mix(fill, kWhite, 0.5));
        if (!labels.empty() && !labels[i].empty()) {
            Rgba text = frame == 0 ? (pal.empty() ? kBlack : kWhite) : Hex(0xF2F2F2);
            int size = 10;
            while (size > 7 && c.TextWidth(labels[i], Face::SansBold, size) > w - 6)
                --size;
            c.TextCentred(x, y0 + 1, w, h - 1, labels[i], Face::SansBold, size, text);
        }
    }
}

void TabArrows(Canvas& c, const ManifestEntry&, int, double y0) {
    for (int i = 0; i < 2; ++i) {
        double x = 24.0 * i;
        c.FillRoundRect(x + 2, y0 + 2, 20, 20, 4, Hex(0x7E8794));
        if (i == 0)
            c.Triangle(x + 15, y0 + 6, x + 15, y0 + 18, x + 7, y0 + 12, kWhite);
        else
            c.Triangle(x + 9, y0 + 6, x + 9, y0 + 18, x + 17, y0 + 12, kWhite);
    }
}

void Dropdown(Canvas& c, const ManifestEntry& e, int frame, double y0) {
    std::string pal = e.Option("pal", "");
    double w = e.width, h = e.height;
    Rgba fill = pal.empty() ? kWhite : Mix(PaletteNamed(pal).fill, kWhite, 0.1);
    Rgba border = pal.empty() ? Hex(0x7A8390) : PaletteNamed(pal).accent;
    if (frame == 1)
        fill = Mix(fill, border, 0.35);
    c.FillRoundRect(0, y0, w, h, 2, border);
    c.FillRoundRect(1, y0 + 1, w - 2, h - 2, 1.5, fill);
    // The small page dropdowns start their text 13 pixels in and keep no
    // margin on the right: their arrow sits on the left, in front of the
    // text. The browsers' dropdowns keep a margin on the right for it.
    const bool arrowLeft = pal.empty();
    double aw = pal.empty() ? 11 : std::min(20.0, w / 3);
    const double ax = arrowLeft ? 1 : w - aw - 1;
    c.FillRect(ax, y0 + 1, aw, h - 2, Mix(fill, border, 0.5));
    double cx = ax + aw / 2, cy = y0 + h / 2;
    double s = std::min(aw, h) / 4;
    c.Triangle(cx - s, cy - s / 2, cx + s, cy - s / 2, cx, cy + s * 0.75,
               pal.empty() ? Hex(0x2B2F36) : kWhite);
}

void Field(Canvas& c, const ManifestEntry& e, int, double y0) {
    double w = e.width, h = e.height;
    c.FillRect(0, y0, w, h, Hex(0x8C95A1));
    c.FillRect(1, y0 + 1, w - 2, h - 2, kWhite);
    c.FillRect(1, y0 + 1, w - 2, 1, Hex(0xDDE1E6));
}

void Lcd(Canvas& c, const ManifestEntry& e, int, double y0) {
    double w = e.width, h = e.height;
    c.FillRoundRect(0, y0, w, h, 2, Hex(0x5E6671));
    c.FillRoundRect(1, y0 + 1, w - 2, h - 2, 1.5, Hex(0xC9D8C2));
}

void Box(Canvas& c, const ManifestEntry& e, int, double y0) {
    double w = e.width, h = e.height;
    c.FillRoundRect(0, y0, w, h, 2, Hex(0x7A8390));
    c.FillRoundRect(1, y0 + 1, w - 2, h - 2, 1.5, Hex(0xF7F8FA));
    double s = std::max(2.0, h / 5);
    c.Triangle(w - 3 - 2 * s, y0 + h / 2 - s, w - 3, y0 + h / 2 - s, w - 3 - s, y0 + h / 2 + s,
               Hex(0x4A525E));
}

void ValueBarBack(Canvas& c, const ManifestEntry& e, int, double y0) {
    double w = e.width, h = e.height;
    std::string bar = e.Option("bar", "0,0");
    int bx = std::stoi(bar.substr(0, bar.find(','))), bw = std::stoi(bar.substr(bar.find(',') + 1));
    if (bw <= 0) {
        bx = 0;
        bw = static_cast<int>(w);
    }
    c.FillRect(0, y0, w, h, Hex(0x8C95A1));
    c.FillRect(1, y0 + 1, w - 2, h - 2, kWhite);
    if (h > 4)
        c.FillRect(bx, y0 + 1, bw, h - 2, Hex(0xDADFE6));
    else
        c.FillRect(bx, y0, bw, h, Hex(0xC4CAD3));
    int tx = e.IntOption("text", 0);
    if (tx > 0)
        c.Line(tx - 2.5, y0 + 2, tx - 2.5, y0 + h - 2, Hex(0xB4BAC3));
}

void ValueBar(Canvas& c, const ManifestEntry& e, int, double y0) {
    double w = e.width, h = e.height;
    c.FillRect(0, y0, w, h, Hex(0x5468D8));
    if (h >= 4)
        c.FillRect(0, y0, w, 1, Hex(0x8392EA));
}

void RandomMark(Canvas& c, const ManifestEntry& e, int, double y0) {
    double w = e.width, h = e.height;
    c.FillRect(0, y0, w, h, Hex(0xF0C24A));
    cairo_save(c.cr());
    cairo_rectangle(c.cr(), 0, y0, w, h);
    cairo_clip(c.cr());
    for (double x = -h; x < w; x += 6)
        c.Line(x, y0 + h, x + h, y0, Hex(0xE0A21E), 2);
    cairo_restore(c.cr());
    c.TextCentred(0, y0, std::min(w, 40.0), h, "RND", Face::SansBold, 8, kBlack);
}

void Slope(Canvas& c, const ManifestEntry& e, int, double y0) {
    double w = e.width, h = e.height;
    cairo_save(c.cr());
    cairo_rectangle(c.cr(), 0, y0, w, h);
    cairo_clip(c.cr());
    c.FillRect(0, y0, w, h, Hex(0x9CB0F0, 0.55));
    for (double x = -h; x < w; x += 5)
        c.Line(x, y0 + h, x + h, y0, Hex(0xFFFFFF, 0.5), 1.5);
    cairo_restore(c.cr());
}

// The page knobs stand at a 31-pixel pitch: the ring's ink keeps within rows
// 2 to 30 of the 32-row image, so that two rows of knobs never touch.
constexpr double kMeterRingRadius = 14, kMeterRingWidth = 4;

void Meter(Canvas& c, const ManifestEntry& e, int, double y0) {
    bool lit = e.IntOption("lit", 1) != 0;
    const double cx = 18, cy = y0 + 18, a0 = 131.5 * M_PI / 180, a1 = 407.0 * M_PI / 180;
    cairo_t* cr = c.cr();
    if (!lit) {
        c.SetColour(Hex(0xB9C0CA));
        cairo_set_line_width(cr, kMeterRingWidth);
        cairo_arc(cr, cx, cy, kMeterRingRadius, a0, a1);
        cairo_stroke(cr);
        c.SetColour(Hex(0xF4F5F7));
        cairo_arc(cr, cx, cy, 11, 0, 2 * M_PI);
        cairo_fill(cr);
        c.SetColour(Hex(0x8C95A1));
        cairo_set_line_width(cr, 1);
        cairo_arc(cr, cx, cy, 11.5, 0, 2 * M_PI);
        cairo_stroke(cr);
    } else {
        c.SetColour(kAccent);
        cairo_set_line_width(cr, kMeterRingWidth);
        cairo_arc(cr, cx, cy, kMeterRingRadius, a0, a1);
        cairo_stroke(cr);
    }
}

void KnobStrip(Canvas& c, const ManifestEntry& e, int frame, double y0) {
    double w = e.width, h = e.height, cx = w / 2, cy = y0 + h / 2, r = std::min(w, h) / 2 - 2;
    cairo_t* cr = c.cr();
    bool endless = e.IntOption("endless", 0) != 0;
    double angle;
    if (endless)
        angle = -M_PI / 2 + 2 * M_PI * frame / e.frames;
    else
        angle = (135.0 + 270.0 * frame / (e.frames - 1)) * M_PI / 180;
    c.SetColour(Hex(0x2B2F36));
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    c.SetColour(Hex(0x4A505A));
    cairo_arc(cr, cx, cy, r - 2, 0, 2 * M_PI);
    cairo_fill(cr);
    if (!endless) {
        c.SetColour(kAccent);
        cairo_set_line_width(cr, 2);
        cairo_arc(cr, cx, cy, r - 1, 135 * M_PI / 180, angle);
        cairo_stroke(cr);
    }
    c.Line(cx + std::cos(angle) * (r * 0.25), cy + std::sin(angle) * (r * 0.25),
           cx + std::cos(angle) * (r - 3), cy + std::sin(angle) * (r - 3), Hex(0xF4F5F7), 2.5);
}

void Wheel(Canvas& c, const ManifestEntry& e, int frame, double y0) {
    double w = e.width, h = e.height;
    c.FillRect(0, y0, w, h, Hex(0x15171A));
    c.FillRoundRect(2, y0 + 2, w - 4, h - 4, 3, Hex(0x3C4149));
    // Ridges roll with the position; the marker moves from the bottom to the top.
    double pos = static_cast<double>(frame) / (e.frames - 1);
    double shift = std::fmod(pos * 40.0, 6.0);
    cairo_save(c.cr());
    cairo_rectangle(c.cr(), 3, y0 + 3, w - 6, h - 6);
    cairo_clip(c.cr());
    for (double y = 3 - 6 + shift; y < h; y += 6)
        c.Line(3, y0 + std::floor(y) + 0.5, w - 3, y0 + std::floor(y) + 0.5, Hex(0x555B65));
    double my = 6 + (1.0 - pos) * (h - 12);
    c.FillRect(3, y0 + std::floor(my) - 1, w - 6, 3, Hex(0xE8EAED));
    cairo_restore(c.cr());
}

void Keyboard(Canvas& c, const ManifestEntry& e, int frame, double) {
    if (frame != 0)
        return; // all states at once
    DrawKeyboardStates(c, MakeKeyboardGeometry(e.width, e.height));
}

void CheckBox(Canvas& c, const ManifestEntry& e, int frame, double y0) {
    double w = e.width, h = e.height;
    bool inv = e.IntOption("inv", 0) != 0;
    bool small = e.IntOption("small", 0) != 0 || w < 8;
    Rgba fill = inv ? Hex(0x2B2F36) : kWhite;
    Rgba mark = inv ? kWhite : kAccent;
    c.FillRect(0, y0, w, h, Hex(0x7A8390));
    c.FillRect(1, y0 + 1, w - 2, h - 2, fill);
    if (frame == 0)
        return;
    if (small) {
        c.FillRect(1, y0 + 1, w - 2, h - 2, mark);
        return;
    }
    cairo_t* cr = c.cr();
    c.SetColour(mark);
    cairo_set_line_width(cr, std::max(1.5, w / 7));
    cairo_move_to(cr, w * 0.22, y0 + h * 0.52);
    cairo_line_to(cr, w * 0.42, y0 + h * 0.74);
    cairo_line_to(cr, w * 0.8, y0 + h * 0.26);
    cairo_stroke(cr);
}

void Button(Canvas& c, const ManifestEntry& e, int frame, double y0) {
    std::string pal = e.Option("pal", "");
    double w = e.width, h = e.height;
    Palette p = PaletteNamed(pal.empty() ? "row" : pal);
    Rgba off = pal.empty() ? Hex(0xC7CDD5) : Mix(p.fill, kWhite, 0.12);
    Rgba on = pal.empty() ? Hex(0xF0A830) : p.accent;
    const bool blackInk = e.Option("ink", "") == "black";
    if (blackInk) {
        // Switches that carry black text: light when off, lit when chosen.
        off = Mix(p.accent, kWhite, 0.55);
        on = Hex(0xF0C040);
    } else if (frame > 0 && e.frames == 2 && !pal.empty()) {
        std::swap(off, on); // pressed look
    }
    Rgba fill = frame == 0 ? off : on;
    c.FillRoundRect(0, y0, w, h, std::min(3.0, h / 4), Hex(0x5E6671));
    c.FillRoundRect(1, y0 + 1, w - 2, h - 2, std::min(2.5, h / 4), fill);
    if (h > 6)
        c.FillRect(2, y0 + 1, w - 4, 1, Mix(fill, kWhite, 0.4));
    std::string label = e.Option("label", "");
    if (!label.empty()) {
        int size = std::max(6, std::min(12, static_cast<int>(h * 0.7)));
        while (size > 6 && c.TextWidth(label, Face::SansBold, size) > w - 2)
            --size;
        Rgba text = pal.empty() ? kBlack : kWhite;
        c.TextCentred(0, y0, w, h, label, Face::SansBold, size, text);
    }
}

void Arrow(Canvas& c, const ManifestEntry& e, int, double y0) {
    double w = e.width, h = e.height;
    std::string dir = e.Option("dir", "up");
    std::string col = e.Option("col", "");
    bool bare = !col.empty();
    Rgba ink = bare ? Hex(std::stoul(col, nullptr, 16)) : Hex(0x2B2F36);
    if (!bare) {
        c.FillRoundRect(0, y0, w, h, 2, Hex(0x7A8390));
        c.FillRoundRect(1, y0 + 1, w - 2, h - 2, 1.5, Hex(0xE4E8ED));
    }
    double m = bare ? 0 : 2.5;
    if (dir == "up")
        c.Triangle(m, y0 + h - m, w - m, y0 + h - m, w / 2, y0 + m, ink);
    else
        c.Triangle(m, y0 + m, w - m, y0 + m, w / 2, y0 + h - m, ink);
}

void TextFrames(Canvas& c, const ManifestEntry& e, int frame, double y0) {
    std::vector<std::string> labels = e.ListOption("labels");
    double w = e.width, h = e.height;
    bool small = e.IntOption("small", 0) != 0;
    bool bare = e.IntOption("bare", 0) != 0;
    if (!bare) {
        c.FillRoundRect(0, y0, w, h, std::min(3.0, h / 4), Hex(0x5E6671));
        c.FillRoundRect(1, y0 + 1, w - 2, h - 2, std::min(2.5, h / 4), Hex(0xF4F5F7));
    }
    std::string label = frame < static_cast<int>(labels.size()) ? labels[frame] : "";
    int size = small ? std::max(6, std::min(9, static_cast<int>(h) - 2))
                     : std::min(11, static_cast<int>(h * 0.6));
    while (size > 5 && c.TextWidth(label, Face::SansBold, size) > w - 2)
        --size;
    c.TextCentred(0, y0, w, h, label, Face::SansBold, size, bare ? kAccent : Hex(0x1E2A44));
}

double LfoWave(int kind, double t) {
    double s = std::sin(2 * M_PI * t);
    switch (kind % 9) {
    case 0:
        return t < 0.5 ? 4 * t - 1 : 3 - 4 * t; // triangle
    case 1:
        return 2 * t - 1; // saw up
    case 2:
        return 1 - 2 * t; // saw down
    case 3:
        return t < 0.5 ? 1 : -1; // square
    case 4:
        return s; // sine
    case 5:
        return std::floor(t * 6) / 3 - 1; // steps
    case 6:
        return std::sin(12.9898 * std::floor(t * 8)); // sample and hold
    case 7:
        return s * s * (s < 0 ? -1 : 1); // pointed sine
    default:
        return t < 0.25 ? 1 : -1; // pulse
    }
}

void LfoFrames(Canvas& c, const ManifestEntry& e, int frame, double y0) {
    double w = e.width, h = e.height;
    c.FillRoundRect(0, y0, w, h, 2, Hex(0x5E6671));
    c.FillRoundRect(1, y0 + 1, w - 2, h - 2, 1.5, Hex(0xFBFCFD));
    cairo_t* cr = c.cr();
    c.SetColour(kAccent);
    cairo_set_line_width(cr, 1.2);
    bool offset = frame >= 9; // the second nine waveforms are the unipolar forms
    for (int x = 0; x <= static_cast<int>(w) - 6; ++x) {
        double t = x / (w - 6);
        double v = LfoWave(frame, t);
        if (offset)
            v = 0.6 * v + 0.3; // raised above the baseline drawn below
        double y = y0 + h / 2 - v * (h / 2 - 4);
        if (x == 0)
            cairo_move_to(cr, 3 + x, y);
        else
            cairo_line_to(cr, 3 + x, y);
    }
    cairo_stroke(cr);
    if (offset)
        c.Line(3, y0 + h - 3.5, w - 3, y0 + h - 3.5, Hex(0xB4BAC3));
}

// A category label of the ring around the category knob. The switches sit
// close together and some overlap; each redraws its whole rectangle, so a
// label keeps inside its own rectangle and off the parts a neighbour covers:
// align (l, c, r) pushes it away from the knob, ml and mr keep margins free,
// valign=b puts it on the bottom rows. The letters' cap height fits the
// frame, so nothing is cut at the top or bottom.
void CatSwitch(Canvas& c, const ManifestEntry& e, int frame, double y0) {
    double w = e.width, h = e.height;
    std::string label = e.Option("label", "");
    Rgba ink = frame == 0 ? Hex(0x59606B) : Hex(0xFFE36B);
    const std::string align = e.Option("align", "c");
    const double left = e.IntOption("ml", 0), right = w - e.IntOption("mr", 0);
    const double room = right - left;
    const bool bottom = e.Option("valign", "m") == "b";
    // Cap height of DejaVu Bold is about 0.73 of the pixel size.
    int size = std::min(8, static_cast<int>(std::floor((h - 0.5) / 0.73)));
    while (size > 5 && c.TextWidth(label, Face::SansBold, size) > room)
        --size;
    const int tw = c.TextWidth(label, Face::SansBold, size);
    const double cap = std::ceil(size * 0.73);
    double x = align == "l" ? left : align == "r" ? right - tw : left + std::floor((room - tw) / 2);
    double baseline = bottom ? h : std::floor((h + cap) / 2.0);
    c.Text(std::max(0.0, x), y0 + baseline, label, Face::SansBold, size, ink);
}

void ArpCell(Canvas& c, const ManifestEntry& e, int frame, double y0) {
    double w = e.width, h = e.height;
    std::string shape = e.Option("shape", "solidcircle");
    bool dim = e.IntOption("dim", 0) != 0;
    Rgba on = dim ? Hex(0x9AA6DD) : kAccent;
    Rgba off = dim ? Hex(0xE8EAEE) : Hex(0xCBD0D8);
    Rgba ink = frame == 0 ? off : on;
    if (frame == 2)
        ink = Hex(0xE0463A); // the spare cell: an accented step
    bool circle = shape.find("circle") != std::string::npos;
    bool solid = shape.find("solid") != std::string::npos || frame == 0;
    cairo_t* cr = c.cr();
    c.SetColour(ink);
    double m = 0.5;
    if (circle) {
        cairo_arc(cr, w / 2, y0 + h / 2, std::min(w, h) / 2 - m, 0, 2 * M_PI);
    } else {
        cairo_rectangle(cr, m, y0 + m, w - 2 * m, h - 2 * m);
    }
    if (solid) {
        cairo_fill(cr);
    } else {
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
}

void Legend(Canvas& c, const ManifestEntry& e, int, double y0) {
    double w = e.width, h = e.height;
    std::string kind = e.Option("kind", "rows");
    int count = e.IntOption("count", 1);
    Rgba ink = Hex(0x3A4250);
    if (kind == "columns") {
        for (int i = 0; i < count; ++i) {
            double cw = w / count;
            c.TextCentred(i * cw, y0, cw, h, std::to_string(i + 1), Face::Sans, 7, ink);
        }
    } else if (kind == "labels") {
        std::vector<std::string> labels = e.ListOption("labels");
        double cw = w / labels.size();
        for (size_t i = 0; i < labels.size(); ++i)
            c.TextCentred(i * cw, y0, cw, h, labels[i], Face::SansBold, 7, ink);
    } else {
        int pitch = e.IntOption("pitch", 0);
        double ph = pitch > 0 ? pitch : h / count;
        for (int i = 0; i < count; ++i) {
            double y = y0 + i * ph;
            if (pitch > 0) {
                double th = 13;
                c.TextCentred(0, y, w - (e.IntOption("line", 0) ? 5 : 0), th, std::to_string(i + 1),
                              Face::SansBold, 9, ink);
                if (e.IntOption("line", 0))
                    c.Line(w - 5, y + 6.5, w, y + 6.5, ink);
            } else {
                // Tone rows: a marker per row, longer on the rows of whole tones.
                double len = (i % 2 == 0) ? w - 1 : w / 2;
                c.FillRect(w - len, std::floor(y + ph / 2) - 1, len, 2,
                           i % 2 == 0 ? ink : Hex(0x9AA1AC));
            }
        }
    }
}

void FxArrow(Canvas& c, const ManifestEntry& e, int frame, double y0) {
    Rgba ink = Hex(std::stoul(e.Option("col", "000386"), nullptr, 16));
    double w = e.width, h = e.height;
    switch (frame) {
    case 0:
        c.Triangle(0, y0, 0, y0 + h, w, y0 + h / 2, ink);
        break; // arrowhead into an effect
    case 1:
        c.Triangle(0, y0, w, y0, w / 2, y0 + h, ink);
        break; // arrowhead down
    case 2:
        c.Triangle(0, y0 + h, w, y0 + h, w / 2, y0, ink);
        break; // arrowhead up
    default:
        c.SetColour(ink);
        cairo_arc(c.cr(), w / 2, y0 + h / 2, w / 2, 0, 2 * M_PI);
        cairo_fill(c.cr()); // chain junction
    }
}

void Polyline(Canvas& c, std::initializer_list<std::pair<double, double>> points, double y0,
              Rgba ink) {
    c.SetColour(ink);
    cairo_set_line_width(c.cr(), 2);
    bool first = true;
    for (const auto& p : points) {
        if (first)
            cairo_move_to(c.cr(), p.first, y0 + p.second);
        else
            cairo_line_to(c.cr(), p.first, y0 + p.second);
        first = false;
    }
    cairo_stroke(c.cr());
}

void ArrowRight(Canvas& c, double x, double y, Rgba ink) {
    c.Triangle(x - 6, y - 4, x - 6, y + 4, x, y, ink);
}

// Routing pictures of the master effect pages. They lie over the effect rows
// and return panes, which are placed relative to the picture: the MFX1 row at
// (53, 11) and the MFX2 row at (53, 40), both 200 x 17, the return panes at
// (274, 57) and (325, 57); so the pictures draw lines only, on transparent.
void Routing(Canvas& c, const ManifestEntry& e, int, double y0) {
    double w = e.width, h = e.height;
    std::string kind = e.Option("kind", "line");
    Rgba ink = Hex(0x000386);
    if (kind == "line") {
        // Drawn at (0, 38) of the routing picture: a double-size MFX1 also
        // covers the MFX2 row, whose input then passes by.
        c.Line(4, y0 + h / 2, w - 8, y0 + h / 2, Hex(0xAAAAAA), 2);
        ArrowRight(c, w - 2, y0 + h / 2, Hex(0xAAAAAA));
        return;
    }
    if (kind == "mfx") {
        Polyline(c, {{0, 19.5}, {47, 19.5}}, y0, ink); // into MFX1
        ArrowRight(c, 53, y0 + 19.5, ink);
        Polyline(c, {{0, 48.5}, {47, 48.5}}, y0, ink); // into MFX2
        ArrowRight(c, 53, y0 + 48.5, ink);
        Polyline(c, {{253, 19.5}, {265, 19.5}, {265, 48.5}, {253, 48.5}}, y0, Hex(0x8A94A3));
        Polyline(c, {{299, 57}, {299, 50}, {350, 50}, {350, 57}}, y0, Hex(0x8A94A3));
        return;
    }
    // The chain from one master effect to the other, drawn at (42, 18) of the
    // routing picture: from below the right end of one row to the left end of
    // the other.
    bool down = kind == "down";
    double out = down ? 10 : 22, in = down ? 30.5 : 4;
    Polyline(c, {{w - 9, out}, {w - 9, 16}, {4, 16}, {4, in}, {5, in}}, y0, ink);
    ArrowRight(c, 11, y0 + in, ink);
    (void)h;
}

// Filter routing picture of the Program filter page, one frame per routing
// value (Single, Serial, Parallel, 24dB(4Pole)). It lies over the left edge of
// the filters' pane: its first columns cover the end of the oscillator's title
// bar, so those stay clear, and the Filter A and Filter B rows (label, list,
// graph) sit on rows 11 to 24 and 69 to 82 right of column 14. The flow is
// drawn in the margin left of the rows, the name in the free band between
// them; everything else is transparent.
void FilterRouting(Canvas& c, const ManifestEntry& e, int frame, double y0) {
    const Rgba ink = Hex(0x000386);
    const double in = 8.5, a = 17.5, b = 75.5, tip = 13;
    auto into = [&](double y) {
        c.Line(in, y0 + y, tip - 3, y0 + y, ink, 1.5);
        c.Triangle(tip - 3, y0 + y - 3, tip - 3, y0 + y + 3, tip, y0 + y, ink);
    };
    // Out of Filter A, down under its label into Filter B.
    auto chain = [&](double width) {
        const double x = 24.5;
        c.Line(x, y0 + a + 7, x, y0 + b - 10, ink, width);
        c.Triangle(x - 3.5, y0 + b - 10, x + 3.5, y0 + b - 10, x, y0 + b - 7, ink);
    };
    c.Line(in, y0 + 3, in, y0 + (frame == 2 ? b : a), ink, 1.5); // the input
    into(a);
    switch (frame) {
    case 1:
        chain(1.5);
        break;
    case 2:
        into(b);
        c.SetColour(ink);
        cairo_arc(c.cr(), in, y0 + a, 2, 0, 2 * M_PI);
        cairo_fill(c.cr()); // the split
        break;
    case 3:
        chain(3); // one filter of both stages
        break;
    default:
        break;
    }
    std::vector<std::string> labels = e.ListOption("labels");
    const std::string label = frame < static_cast<int>(labels.size()) ? labels[frame] : "";
    const double left = 32, right = e.width - 2;
    int size = 9;
    while (size > 6 && c.TextWidth(label, Face::SansBold, size) > right - left)
        --size;
    c.TextCentred(left, y0 + a + 20, right - left, 18, label, Face::SansBold, size, ink);
}

// Overview filter routing picture, one frame per routing value. The page
// puts the filter type images (18 x 8) into it: one in the middle for Single
// and 24dB(4Pole), two side by side for Serial, two stacked for Parallel; the
// picture draws the signal's lines between and around those places.
void FilterRoutingMini(Canvas& c, const ManifestEntry& e, int frame, double y0) {
    const Rgba ink = Hex(0x1E2A44);
    const double w = e.width, mid = 11.5;
    switch (frame) {
    case 1: // A then B
        c.Line(0, y0 + mid, 3, y0 + mid, ink);
        c.Line(21, y0 + mid, 22, y0 + mid, ink);
        break;
    case 2: // A beside B
        c.Line(0, y0 + mid, 6.5, y0 + mid, ink);
        c.Line(6.5, y0 + 7.5, 6.5, y0 + 15.5, ink);
        c.Line(6.5, y0 + 7.5, 12, y0 + 7.5, ink);
        c.Line(6.5, y0 + 15.5, 12, y0 + 15.5, ink);
        c.Line(30, y0 + 7.5, 33.5, y0 + 7.5, ink);
        c.Line(30, y0 + 15.5, 33.5, y0 + 15.5, ink);
        c.Line(33.5, y0 + 7.5, 33.5, y0 + 15.5, ink);
        c.Line(33.5, y0 + mid, w, y0 + mid, ink);
        break;
    default: // one filter; the four-pole one framed twice
        c.Line(0, y0 + mid, 12, y0 + mid, ink);
        c.Line(30, y0 + mid, w, y0 + mid, ink);
        if (frame == 3)
            c.StrokeRect(9.5, y0 + 4.5, 23, 14, ink);
        break;
    }
}

void KeyStrip(Canvas& c, const ManifestEntry& e, int, double y0) {
    // The 128 notes from C-1: 75 white keys spread over the width.
    double w = e.width, h = e.height;
    const int whites = 75;
    c.FillRect(0, y0, w, h, Hex(0x8A8D93));
    auto whiteX = [&](int k) { return std::floor(k * (w - 1) / whites); };
    for (int k = 0; k < whites; ++k) {
        double x0 = whiteX(k) + 1, x1 = whiteX(k + 1);
        c.FillRect(x0, y0, x1 - x0, h - 1, (k % 7 == 0) ? Hex(0xE9ECF0) : Hex(0xF7F7F5));
    }
    int white = 0;
    for (int n = 0; n < 128; ++n) {
        int pc = n % 12;
        bool black = pc == 1 || pc == 3 || pc == 6 || pc == 8 || pc == 10;
        if (!black) {
            ++white;
            continue;
        }
        double b = whiteX(white), bw = std::max(1.0, (w / whites) * 0.6);
        c.FillRect(std::floor(b - bw / 2 + 0.5), y0, std::max(1.0, std::floor(bw)),
                   std::floor(h * 0.6), Hex(0x202226));
    }
}

void Scale(Canvas& c, const ManifestEntry& e, int, double y0) {
    double w = e.width, h = e.height;
    bool vertical = e.IntOption("vertical", 0) != 0;
    Rgba ink = Hex(0x3A4250);
    const int marks[] = {1, 32, 64, 96, 127};
    for (int m : marks) {
        double t = (m - 1) / 126.0;
        std::string label = std::to_string(m);
        if (vertical) {
            // The scale may run over part of the image only (the graph beside it).
            int top = e.IntOption("top", 0), span = e.IntOption("span", static_cast<int>(h));
            double y = y0 + top + std::floor((1 - t) * (span - 1)) + 0.5;
            c.Line(w - 4, y, w, y, ink);
            double ty = std::min(std::max(y - 5, y0), y0 + h - 9);
            c.TextCentred(0, ty, w - 4, 9, label, Face::Sans, 7, ink);
        } else {
            double x = std::floor(t * (w - 1)) + 0.5;
            c.Line(x, y0, x, y0 + 3, ink);
            int tw = c.TextWidth(label, Face::Sans, 8);
            double tx = std::min(std::max(x - tw / 2.0, 0.0), w - tw);
            c.Text(tx, y0 + std::min(h - 1, 11.0), label, Face::Sans, 8, ink);
        }
    }
    if (vertical)
        c.Line(w - 0.5, y0 + e.IntOption("top", 0), w - 0.5,
               y0 + e.IntOption("top", 0) + e.IntOption("span", static_cast<int>(h)), ink);
    else
        c.Line(0, y0 + 0.5, w, y0 + 0.5, ink);
}

void ScrollArrows(Canvas& c, const ManifestEntry& e, int frame, double y0) {
    Palette p = PaletteNamed(e.Option("pal", "blue"));
    double w = e.width, h = e.height;
    bool pressed = frame % 2 == 1;
    bool inc = frame >= 2;
    bool vertical = e.Option("dir", "v") == "v";
    c.FillRect(0, y0, w, h, pressed ? p.accent : Mix(p.fill, kWhite, 0.15));
    c.StrokeRect(0, y0, w, h, p.border);
    Rgba ink = pressed ? kWhite : p.accent;
    double m = 3.5;
    if (vertical) {
        if (inc)
            c.Triangle(m, y0 + m, w - m, y0 + m, w / 2, y0 + h - m, ink);
        else
            c.Triangle(m, y0 + h - m, w - m, y0 + h - m, w / 2, y0 + m, ink);
    } else {
        if (inc)
            c.Triangle(m, y0 + m, m, y0 + h - m, w - m, y0 + h / 2, ink);
        else
            c.Triangle(w - m, y0 + m, w - m, y0 + h - m, m, y0 + h / 2, ink);
    }
}

void Flash(Canvas& c, const ManifestEntry& e, int frame, double y0) {
    double w = e.width, h = e.height;
    // Frames 0 to frames - 2 fade from resting to fully lit; the last is disabled.
    int steps = e.frames - 1;
    Rgba fill;
    Rgba text = kWhite;
    if (frame == steps) {
        fill = Hex(0xC4C8CE);
        text = Hex(0x8A9099);
    } else {
        fill = Mix(Hex(0x3A4250), Hex(0x3DDC6B), static_cast<double>(frame) / (steps - 1));
        if (frame == steps - 1)
            text = kBlack;
    }
    c.FillRoundRect(0, y0, w, h, 2, fill);
    int size = e.IntOption("small", 0) ? 7 : 8;
    c.TextCentred(0, y0, w, h, e.Option("label", ""), Face::SansBold, size, text);
}

void Logo(Canvas& c, const ManifestEntry& e, int frame, double y0) {
    double w = e.width, h = e.height;
    c.FillRoundRect(0, y0, w, h, 3, frame == 0 ? Hex(0x4A505A) : Hex(0x2B2F36));
    c.TextCentred(0, y0, w - 8, h, "DRUVE", Face::SansBold, 10,
                  frame == 0 ? Hex(0x9AA1AC) : Hex(0xFFFFFF));
    c.SetColour(frame == 0 ? Hex(0x6B727D) : Hex(0x3DDC6B));
    cairo_arc(c.cr(), w - 6, y0 + h / 2, 2.5, 0, 2 * M_PI);
    cairo_fill(c.cr());
}

void Led(Canvas& c, const ManifestEntry& e, int frame, double y0) {
    c.FillRoundRect(0, y0, e.width, e.height, 1.5, frame == 0 ? Hex(0x5A1F1A) : Hex(0xFF3B2F));
}

void About(Canvas& c, const ManifestEntry& e, int, double y0) {
    double w = e.width, h = e.height;
    c.FillRect(0, y0, w, h, Hex(0x1B1F26));
    c.FillRect(0, y0 + h - 120, w, 120, Hex(0x262B34));
    for (int i = 0; i < 12; ++i) {
        double x = 30 + i * 38;
        c.FillRoundRect(x, y0 + 70 + (i % 3) * 10, 28, 90 - (i % 3) * 10, 4,
                        Mix(Hex(0x4E62DB), Hex(0x3DDC6B), i / 11.0));
    }
    c.Text(30, y0 + 215, "DRUVE", Face::SansBold, 40, kWhite);
    c.Text(32, y0 + 240, "Editor and Librarian", Face::Sans, 14, Hex(0xB9C0CA));
    c.FillRect(30, y0 + 255, w - 60, 1, Hex(0x4A505A));
}

const std::map<std::string, FrameFn>& Styles() {
    static const std::map<std::string, FrameFn> styles = {
        {"panel", Panel},
        {"titlebar", TitleBar},
        {"graph", Graph},
        {"tabs", Tabs},
        {"tabarrows", TabArrows},
        {"dropdown", Dropdown},
        {"field", Field},
        {"lcd", Lcd},
        {"box", Box},
        {"vbarback", ValueBarBack},
        {"vbar", ValueBar},
        {"rnd", RandomMark},
        {"slope", Slope},
        {"meter", Meter},
        {"knobstrip", KnobStrip},
        {"wheel", Wheel},
        {"keyboard", Keyboard},
        {"checkbox", CheckBox},
        {"button", Button},
        {"arrow", Arrow},
        {"textframes", TextFrames},
        {"lfoframes", LfoFrames},
        {"catswitch", CatSwitch},
        {"arpcell", ArpCell},
        {"legend", Legend},
        {"fxarrow", FxArrow},
        {"routing", Routing},
        {"filterrouting", FilterRouting},
        {"filterroutingmini", FilterRoutingMini},
        {"keystrip", KeyStrip},
        {"scale", Scale},
        {"scrollarrows", ScrollArrows},
        {"flash", Flash},
        {"logo", Logo},
        {"led", Led},
        {"about", About},
    };
    return styles;
}

} // namespace

bool DrawEntry(Canvas& canvas, const ManifestEntry& entry) {
    auto it = Styles().find(entry.style);
    if (it == Styles().end()) {
        std::fprintf(stderr, "resgen: %s: unknown style %s\n", entry.name.c_str(),
                     entry.style.c_str());
        return false;
    }
    cairo_set_antialias(canvas.cr(), CAIRO_ANTIALIAS_DEFAULT);
    for (int f = 0; f < entry.frames; ++f) {
        cairo_save(canvas.cr());
        cairo_rectangle(canvas.cr(), 0, static_cast<double>(f) * entry.height, entry.width,
                        entry.height);
        cairo_clip(canvas.cr());
        canvas.SetTextClip(f * entry.height, (f + 1) * entry.height);
        it->second(canvas, entry, f, static_cast<double>(f) * entry.height);
        cairo_restore(canvas.cr());
    }
    return true;
}

} // namespace resgen
