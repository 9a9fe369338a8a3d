// The about box: the product picture with one line (product, " (64-bit)",
// " Ver. ", version) over the dimmed screen. Any press in the window sets
// its close flag; the root screen's idle step removes it.
#pragma once

#include <string>

#include "editor/ModalLayer.h"

class CHfcBmp;

class AboutLayer : public ModalLayer {
public:
    static constexpr const char* kImageName = "Image_About";
    static constexpr std::uint32_t kTextColour = 0xFF808080u;

    // Fetches the picture from the image cache.
    AboutLayer(const std::string& productName, const std::string& versionText);
    // The picture leaves the image cache, which frees it.
    ~AboutLayer() override;

    // Makes the line, right-aligned in its box over the picture.
    bool OnCreate() override;
    // Deletes the label with the layer.
    bool OnDestroy() override;
    void Paint() override;
    // A press anywhere, the label included, closes the box.
    bool OnLButtonDown(CHfcMouse* mouse, int x, int y, int modifiers) override;

    std::string GetLine() const;
    CHfcBmp* GetImage() const { return m_image; }

private:
    void ImageOrigin(int& x, int& y) const;

    CHfcBmp* m_image = nullptr;
    std::string m_product;
    std::string m_version;
};
