// Windows and text windows.

#include "kit/KitWindow.h"

#include <algorithm>

#include "kit/BitmapFont.h"
#include "kit/ClickArea.h"
#include "kit/Events.h"
#include "kit/Font.h"
#include "kit/Frame.h"
#include "kit/KitState.h"
#include "kit/Life.h"
#include "kit/Screen.h"

namespace kit {

namespace {

constexpr int kOutline = 1;
constexpr int kBevel = 2;
constexpr int kInnerLine = 1;
enum OwnArea { kCloseArea = 1, kMinimiseArea = 2, kMaximiseArea = 3, kResizeArea = 4 };

constexpr uint8_t T = Image::kTransparent;
// The close box: a bar, as the control-menu box of the era.
constexpr uint8_t kBar[] = {
    T, T,  T,  T,  T,  T,  T,  //
    0, 0,  0,  0,  0,  0,  0,  //
    0, 15, 15, 15, 15, 15, 0,  //
    0, 0,  0,  0,  0,  0,  0,  //
    T, T,  T,  T,  T,  T,  T,
};
const Image kBarImage{7, 5, kBar};

}  // namespace

void PlainPaint(KitWindow* w) {
    w->BeginClientDrawing();
    FillSolidRect(0, 0, w->ClientWidth() - 1, w->ClientHeight() - 1, w->BackgroundColour());
    w->EndClientDrawing();
}

void StandardPaint(KitWindow* w) {
    PlainPaint(w);
    SavedDrawingState keep;
    w->BeginClientDrawing();
    SetColour(kDarkGrey);
    DrawLine(0, 0, w->ClientWidth() - 1, 0);
    DrawLine(0, 0, 0, w->ClientHeight() - 1);
    SetColour(kWhite);
    DrawLine(1, w->ClientHeight() - 1, w->ClientWidth() - 1, w->ClientHeight() - 1);
    DrawLine(w->ClientWidth() - 1, 1, w->ClientWidth() - 1, w->ClientHeight() - 1);
    w->EndClientDrawing();
}

void WindowClick(Frame* frame, ClickArea* area) {
    if (KitWindow* w = WindowOfFrame(frame)) w->HandleEvent(frame, area);
}

void WindowOwnControl(Frame* frame, ClickArea* area) {
    KitWindow* w = frame ? frame->window : nullptr;
    if (!w) return;
    int which = ClickAreaNumber(area);
    if (which == kResizeArea) {
        // Follow the pointer with an outline; resize on release.
        if (!w->resizable_ || w->maximised_) return;
        KitState& s = state();
        Rect shown = w->rect_;
        auto outline = [&](const Rect& r) {
            SavedDrawingState keep;
            SetViewPort(ScreenRect(), true);
            DrawDottedXorRectangle(r.x1, r.y1, r.x2, r.y2, kWhite);
        };
        int maxW = w->maxWidth_ > 0 ? w->maxWidth_ : ScreenWidth();
        int maxH = w->maxHeight_ > 0 ? w->maxHeight_ : ScreenHeight();
        const LifeWatch frameOpen = WatchFrame(frame);
        outline(shown);
        while (s.mouseButtons != 0) {
            DispatchStep();
            if (!frameOpen.Alive()) return;
            int width = std::clamp(s.mouseX - w->rect_.x1 + 1, w->minWidth_, maxW);
            int height = std::clamp(s.mouseY - w->rect_.y1 + 1, w->minHeight_, maxH);
            Rect want{w->rect_.x1, w->rect_.y1, std::min(ScreenMaxX(), w->rect_.x1 + width - 1),
                      std::min(ScreenMaxY(), w->rect_.y1 + height - 1)};
            if (want != shown) {
                outline(shown);
                outline(want);
                shown = want;
            }
        }
        outline(shown);
        if (shown != w->rect_) w->ChangeRect(shown);
        return;
    }
    if (!TrackButtonPress(frame, area)) return;
    DrawButtonUp(frame, area);
    switch (which) {
        case kCloseArea:
            if (w->canClose_ && w->AcceptsClose()) w->Close();
            break;
        case kMinimiseArea:
            if (w->canMinimise_) w->Minimise();
            break;
        case kMaximiseArea:
            if (w->canMaximise_) {
                if (w->maximised_)
                    w->Restore();
                else
                    w->Maximise();
            }
            break;
    }
}

void WindowIconClick(Frame* frame, ClickArea* area) {
    KitWindow* w = static_cast<KitWindow*>(ClickAreaData(area));
    if (!w || !TrackButtonPress(frame, area)) return;
    w->Restore();
}

KitWindow::KitWindow(int x1, int y1, int x2, int y2)
    : rect_{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)},
      normalRect_(rect_),
      font_(DefaultWindowFont()) {
    ComputeClientSize();
}

KitWindow::~KitWindow() {
    if (iconFrame_ && FrameIsOpen(iconFrame_)) DropFrame(iconFrame_);
    if (frame_ && FrameIsOpen(frame_)) {
        frame_->window = nullptr;
        DropFrame(frame_);
    }
}

void KitWindow::Done() {
    if (iconFrame_ && FrameIsOpen(iconFrame_)) DropFrame(iconFrame_);
    iconFrame_ = nullptr;
    if (frame_) DropFrame(frame_);
    frame_ = nullptr;
}

int KitWindow::BorderWidth() const {
    return kOutline + kBevel + kInnerLine;
}

int KitWindow::TitleBarHeight() const {
    return title_.empty() ? 0 : FontHeightOf(font_) + 4;
}

void KitWindow::ComputeClientSize() {
    int b = BorderWidth();
    int t = TitleBarHeight();
    client_ = {rect_.x1 + b, rect_.y1 + b + (t ? t + 1 : 0), rect_.x2 - b, rect_.y2 - b};
    if (client_.x2 < client_.x1) client_.x2 = client_.x1;
    if (client_.y2 < client_.y1) client_.y2 = client_.y1;
}

void KitWindow::PrepareClient() {
    ComputeClientSize();
    SetViewPort(client_, true);
}

void KitWindow::Show() {
    ShowWindow();
}

void KitWindow::Close() {
    Done();
    delete this;
}

void KitWindow::HandleEvent(Frame* frame, ClickArea* area) {
    // Only the press-and-release look of a button.
    if (TrackButtonPress(frame, area)) DrawButtonUp(frame, area);
}

void KitWindow::SetTitle(std::string_view title) {
    title_ = title;
}

void KitWindow::SetBorderColours(int light, int dark) {
    light_ = light & 0x0F;
    dark_ = dark & 0x0F;
}

void KitWindow::SetSizeLimits(int minWidth, int minHeight, int maxWidth, int maxHeight) {
    minWidth_ = std::max(1, minWidth);
    minHeight_ = std::max(1, minHeight);
    maxWidth_ = maxWidth;
    maxHeight_ = maxHeight;
}

void KitWindow::SetMovable(bool on) {
    movable_ = on;
    if (frame_) SetFrameMovable(frame_, on);
}

void KitWindow::SetFixed() {
    SetResizable(false);
    SetMovable(false);
    EnableCloseBox(false);
    EnableMinimise(false);
    EnableMaximise(false);
}

void KitWindow::CentreWindow(int width, int height) {
    width = std::clamp(width, 1, ScreenWidth());
    height = std::clamp(height, 1, ScreenHeight());
    int x1 = (ScreenWidth() - width) / 2, y1 = (ScreenHeight() - height) / 2;
    Rect r{x1, y1, x1 + width - 1, y1 + height - 1};
    if (frame_)
        ChangeRect(r);
    else {
        rect_ = r;
        normalRect_ = r;
        ComputeClientSize();
    }
}

void KitWindow::MoveTo(int x1, int y1) {
    Rect r = rect_.moved(x1 - rect_.x1, y1 - rect_.y1);
    if (frame_) {
        moveFrame(frame_, r.x1 - rect_.x1, r.y1 - rect_.y1);
    } else {
        rect_ = r;
        normalRect_ = r;
        ComputeClientSize();
    }
}

void KitWindow::FrameGone() {
    frame_ = nullptr;
}

void KitWindow::FrameMoved(int dx, int dy) {
    rect_ = rect_.moved(dx, dy);
    client_ = client_.moved(dx, dy);
    if (!maximised_) normalRect_ = rect_;
}

Rect KitWindow::ControlRect(int which) const {
    int t = TitleBarHeight();
    int b = BorderWidth();
    int w = rect_.width(), h = rect_.height();
    if (which == kResizeArea)
        return resizable_ ? Rect{w - 2 * b - 4, h - 2 * b - 4, w - 1, h - 1} : Rect{};
    if (t == 0) return {};
    int size = t - 2;
    int top = b + 1;
    switch (which) {
        case kCloseArea:
            return canClose_ ? Rect{b + 1, top, b + size, top + size - 1} : Rect{};
        case kMaximiseArea:
            return canMaximise_ ? Rect{w - b - 1 - size, top, w - b - 2, top + size - 1} : Rect{};
        case kMinimiseArea: {
            int right = w - b - 2 - (canMaximise_ ? size + 1 : 0);
            return canMinimise_ ? Rect{right - size + 1, top, right, top + size - 1} : Rect{};
        }
    }
    return {};
}

void KitWindow::DrawDecorations() {
    SavedDrawingState keep;
    BeginFrameDrawing(frame_);
    int w = rect_.width(), h = rect_.height();
    FillSolidRect(0, 0, w - 1, h - 1, outline_);
    FillSolidRect(1, 1, w - 2, h - 2, light_);
    FillSolidRect(2, 2, w - 2, h - 2, dark_);
    FillSolidRect(2, 2, w - 3, h - 3, light_);
    FillSolidRect(3, 3, w - 3, h - 3, dark_);
    int b = BorderWidth();
    FillSolidRect(b - 1, b - 1, w - b, h - b, outline_);
    int t = TitleBarHeight();
    if (t) {
        FillSolidRect(b, b, w - b - 1, b + t - 1, titleBar_);
        FillSolidRect(b, b + t, w - b - 1, b + t, outline_);
        int textColour = titleText_ >= 0                       ? titleText_
                         : (titleBar_ == 7 || titleBar_ >= 10) ? 0
                                                               : 15;
        SelectFont(font_);
        SetProportional(true);
        SetColour(textColour);
        SetTextJustify(kJustifyCentre, kJustifyTop);
        WriteText(w / 2, b + 2, title_);
    }
    EndFrameDrawing();
}

void KitWindow::DefineOwnAreas() {
    // Areas 1 to 4, also when a control is switched off, so that the user's
    // areas always start at 5.
    const Image* images[4] = {&kBarImage, &ArrowDownImage(), &ArrowUpImage(), nullptr};
    for (int which = kCloseArea; which <= kResizeArea; ++which) {
        Rect r = ControlRect(which);
        ClickArea* a = FindClickArea(frame_, which);
        if (a) {
            a->rect = r.empty() ? Rect{} : r;
            if (!r.empty() && a->kind == AreaKind::ImageButton) drawButton(a, false);
            continue;
        }
        if (which != kResizeArea && !r.empty()) {
            const Image& img = *images[which - 1];
            DrawImageButton(frame_, r.x1, r.y1, r.x2, r.y2, (r.width() - img.width) / 2,
                            (r.height() - img.height) / 2, img, WindowOwnControl);
        } else {
            DefineMouseClickArea(frame_, r.x1, r.y1, r.x2, r.y2, kLeftButton, WindowOwnControl);
        }
    }
}

void KitWindow::ShowWindow() {
    if (minimised_) {
        if (iconFrame_ && FrameIsOpen(iconFrame_)) return;
        SavedDrawingState keep;
        SelectFont(font_);
        std::string label = title_.empty() ? std::string("WINDOW") : title_;
        int w = TextWidth(label) + 12, h = FontHeight() + 8;
        int x = 2, y = ScreenMaxY() - h - 2;
        iconFrame_ = OpenFrame(x, y, x + w, y + h);
        ClickArea* a = DrawLabelledButton(iconFrame_, 0, 0, w, h, 6, 4, label, WindowIconClick);
        SetClickAreaData(a, this);
        return;
    }
    if (frame_) return;
    // The caller's drawing state stays; PrepareClient moves the view port to
    // the client.
    SavedDrawingState keep;
    frame_ = OpenFrame(rect_.x1, rect_.y1, rect_.x2, rect_.y2);
    frame_->window = this;
    SetFrameMovable(frame_, movable_);
    int b = BorderWidth();
    int t = TitleBarHeight();
    frame_->dragRect = t ? Rect{b, b, rect_.width() - b - 1, b + t - 1} : Rect{0, 0, 0, 0};
    ComputeClientSize();
    DrawDecorations();
    DefineOwnAreas();
    PrepareClient();
    if (paint_) paint_(this);
}

void KitWindow::ChangeRect(const Rect& r) {
    if (!frame_ || frame_ != TopFrame()) return;
    if (!ScreenRect().contains(r)) return;
    // The user's areas go; the window's own stay.
    auto& areas = frame_->areas;
    for (auto it = areas.begin(); it != areas.end();) {
        if ((*it)->number > kResizeArea) {
            retireArea(*it);
            it = areas.erase(it);
        } else {
            ++it;
        }
    }
    frame_->nextNumber = kResizeArea + 1;
    resizeFrame(frame_, r);
    rect_ = r;
    int b = BorderWidth();
    int t = TitleBarHeight();
    frame_->dragRect = t ? Rect{b, b, rect_.width() - b - 1, b + t - 1} : Rect{0, 0, 0, 0};
    ComputeClientSize();
    DrawDecorations();
    DefineOwnAreas();
    {
        SavedDrawingState keep;
        PrepareClient();
        if (paint_) paint_(this);
    }
    Resized();
}

void KitWindow::Minimise() {
    if (minimised_) return;
    minimised_ = true;
    if (frame_) DropFrame(frame_);
    frame_ = nullptr;
    ShowWindow();
}

void KitWindow::Restore() {
    if (minimised_) {
        minimised_ = false;
        if (iconFrame_ && FrameIsOpen(iconFrame_)) DropFrame(iconFrame_);
        iconFrame_ = nullptr;
        Show();
        return;
    }
    if (maximised_) {
        maximised_ = false;
        ChangeRect(normalRect_);
    }
}

void KitWindow::Maximise() {
    if (maximised_ || !frame_) return;
    normalRect_ = rect_;
    int w = maxWidth_ > 0 ? std::min(maxWidth_, ScreenWidth()) : ScreenWidth();
    int h = maxHeight_ > 0 ? std::min(maxHeight_, ScreenHeight()) : ScreenHeight();
    int x1 = (ScreenWidth() - w) / 2, y1 = (ScreenHeight() - h) / 2;
    maximised_ = true;
    ChangeRect({x1, y1, x1 + w - 1, y1 + h - 1});
}

void KitWindow::BeginClientDrawing() {
    if (!frame_) {
        // Not shown: draw nowhere.
        state().drawing.push_back({nullptr, GetViewPort(), ViewPortClips()});
        SetViewPort(Rect{0, 0, -1, -1}, true);
        return;
    }
    BeginAreaDrawing(frame_, client_.x1 - rect_.x1, client_.y1 - rect_.y1, client_.x2 - rect_.x1,
                     client_.y2 - rect_.y1);
}

void KitWindow::EndClientDrawing() {
    EndFrameDrawing();
}

}  // namespace kit
