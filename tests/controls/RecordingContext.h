// A drawing context that draws nothing and records what a control asks of
// it: lines with the pen colour of the moment, bitmap cells with their source
// position and opacity, filled and cleared rectangles. Bitmaps are reported by
// the name the test gave them, so a test can read a drawing as a list.
#pragma once

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "hfc/CHfcBmp.h"
#include "hfc/CHfcDrawContext.h"
#include "hfc/ImageCache.h"

namespace drawrec {

struct Op {
    std::string what; // "line", "bmp", "fill", "clear"
    std::string image;
    int x = 0, y = 0, w = 0, h = 0, sx = 0, sy = 0;
    // Lines: x, y to w, h (the end point).
    std::uint32_t colour = 0;
    float opacity = 1.0f;
};

inline std::ostream& operator<<(std::ostream& os, const Op& op) {
    os << op.what << " " << op.image << " (" << op.x << "," << op.y << "," << op.w << "," << op.h
       << ") src (" << op.sx << "," << op.sy << ") #" << std::hex << op.colour << std::dec;
    if (op.opacity != 1.0f)
        os << " @" << op.opacity;
    return os;
}

class RecordingContext : public CHfcDrawContext {
public:
    RecordingContext() = default;
    using CHfcDrawContext::ClearRect;
    using CHfcDrawContext::DrawBmp;
    using CHfcDrawContext::DrawBmpAlpha;
    using CHfcDrawContext::FillRect;
    using CHfcDrawContext::LineTo;
    using CHfcDrawContext::MoveTo;

    // Names the shared images so that ops can say which one was drawn.
    void NameImages(const std::vector<std::string>& names) {
        if (ImageCache* cache = GetImageCache())
            for (const std::string& n : names)
                if (CHfcBmp* bmp = cache->GetImage(n.c_str()))
                    names_[bmp] = n;
    }
    void Name(CHfcBmp* bmp, const std::string& name) { names_[bmp] = name; }

    void MoveTo(int x, int y) override {
        cx_ = x;
        cy_ = y;
    }
    void LineTo(int x, int y) override {
        Op op;
        op.what = "line";
        op.x = cx_;
        op.y = cy_;
        op.w = x;
        op.h = y;
        op.colour = m_penColor;
        ops.push_back(op);
        cx_ = x;
        cy_ = y;
    }
    void DrawBmp(int x, int y, int w, int h, CHfcBmp* bmp, int sx, int sy) override {
        Bmp(x, y, w, h, bmp, sx, sy, 1.0f);
    }
    void DrawBmpAlpha(int x, int y, int w, int h, CHfcBmp* bmp, float opacity, int sx,
                      int sy) override {
        Bmp(x, y, w, h, bmp, sx, sy, opacity);
    }
    void FillRect(int x, int y, int w, int h) override { Rect("fill", x, y, w, h, m_brushColor); }
    void ClearRect(int x, int y, int w, int h) override { Rect("clear", x, y, w, h, 0); }

    // The ops of one kind, or drawing one image.
    std::vector<Op> Of(const std::string& what, const std::string& image = "") const {
        std::vector<Op> out;
        for (const Op& op : ops)
            if (op.what == what && (image.empty() || op.image == image))
                out.push_back(op);
        return out;
    }
    bool HasLine(int x0, int y0, int x1, int y1, std::uint32_t colour) const {
        for (const Op& op : ops)
            if (op.what == "line" && op.x == x0 && op.y == y0 && op.w == x1 && op.h == y1 &&
                op.colour == colour)
                return true;
        return false;
    }
    bool HasCell(const std::string& image, int x, int y, int sy) const {
        for (const Op& op : ops)
            if (op.what == "bmp" && op.image == image && op.x == x && op.y == y && op.sy == sy)
                return true;
        return false;
    }

    std::vector<Op> ops;

private:
    void Bmp(int x, int y, int w, int h, CHfcBmp* bmp, int sx, int sy, float opacity) {
        Op op;
        op.what = "bmp";
        auto it = names_.find(bmp);
        op.image = it != names_.end() ? it->second : (bmp ? "?" : "null");
        op.x = x;
        op.y = y;
        op.w = w;
        op.h = h;
        op.sx = sx;
        op.sy = sy;
        op.opacity = opacity;
        ops.push_back(op);
    }
    void Rect(const char* what, int x, int y, int w, int h, std::uint32_t colour) {
        Op op;
        op.what = what;
        op.x = x;
        op.y = y;
        op.w = w;
        op.h = h;
        op.colour = colour;
        ops.push_back(op);
    }

    std::map<CHfcBmp*, std::string> names_;
    int cx_ = 0, cy_ = 0;
};

} // namespace drawrec
