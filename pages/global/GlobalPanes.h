// How the Global pages and the Favorite page build their panes: a title bar
// drawn from "Container_Horizontal_1" with the pane's title, bodies drawn
// from "Container_Base", each a container the page owns and paints under its
// controls. The controls of a pane come from one creater whose origin is the
// top-left corner of its container and whose background is that container's
// image. Every control made here gets the page as its listener; bound
// controls are refreshed with force at once so they show their parameter
// before the first idle step.
#pragma once

#include <cstdint>

#include "controls/QJControlCreater.h"

class CHfcBmp;
class CHfcControl;
class QJControlContainer;
class QJStaticText;
class QJSynthLayer;

namespace global_panes {

// Controls a page drives itself count up from here, per page; labels it
// never looks up again take -1 and stay out of the page's control map.
constexpr int kFirstPageControlId = 0x100000;
constexpr int kUnlookedId = -1;

// Label styles of the creater: captions, pane titles and sub-headings.
constexpr int kCaptionStyle = 0;
constexpr int kTitleStyle = 1;
constexpr int kHeadingStyle = 2;
constexpr int kRowHeight = 13;

class PaneBuilder {
public:
    // The title and body images come from the image cache; either may be
    // missing, in which case the containers are filled instead of drawn.
    explicit PaneBuilder(QJSynthLayer* page);

    // A container of the page (page coordinates), owned by the page.
    QJControlContainer* Container(CHfcBmp* image, int x, int y, int w, int h) const;
    // A title bar with its title as a label at (5, 5) of the bar.
    QJControlContainer* TitleBar(int x, int y, int w, int h, const char* title,
                                 int titleWidth) const;
    QJControlContainer* Body(int x, int y, int w, int h) const;
    // The creater of the controls inside a container.
    QJControlCreater CreaterFor(const QJControlContainer* container) const;

    // Puts a control made by a creater on the page: entered (unless its id is
    // -1), shown, the page as listener. Null passes through.
    CHfcControl* Adopt(CHfcControl* control) const;
    // Adopt, bind to (kind, id), refresh with force.
    CHfcControl* Bind(CHfcControl* control, int kind, int id) const;
    // A caption (style 0) or heading (style 2): left-aligned, vertically
    // centred, 13 high.
    QJStaticText* Label(QJControlCreater& creater, int x, int y, int w, const char* text,
                        int style = kCaptionStyle, int id = kUnlookedId) const;

    CHfcBmp* TitleImage() const { return m_title; }
    CHfcBmp* BodyImage() const { return m_body; }
    QJSynthLayer* Page() const { return m_page; }

private:
    QJSynthLayer* m_page;
    CHfcBmp* m_title;
    CHfcBmp* m_body;
};

} // namespace global_panes
