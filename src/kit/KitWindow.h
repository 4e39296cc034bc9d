#pragma once
// Windows: a frame with an outline, a bevelled border, a title bar with the
// window's own controls (close box at the left, minimise and maximise at the
// right, a resize grip in the bottom right corner) and a client area that a
// paint procedure fills. The window's own controls are the frame's click
// areas 1 to 4 (close, minimise, maximise, resize), so the areas that the
// window's user defines are numbered from 5.
//
// Windows are made with new; Close() ends one (Done, then delete), so a
// caller must not touch the window after closing it.

#include <string>
#include <string_view>

#include "kit/Geometry.h"

namespace kit {

struct Frame;
struct ClickArea;
struct BitmapFont;
class KitWindow;

using PaintProc = void (*)(KitWindow* window);
// Fills the client area with the background colour.
void PlainPaint(KitWindow* window);
// The same, with a sunken edge around the client area.
void StandardPaint(KitWindow* window);
// The click action that hands a click to the window of the frame.
void WindowClick(Frame* frame, ClickArea* area);

class KitWindow {
  public:
    // The window on the screen rectangle; nothing is drawn until Show.
    KitWindow(int x1, int y1, int x2, int y2);
    virtual ~KitWindow();
    KitWindow(const KitWindow&) = delete;
    KitWindow& operator=(const KitWindow&) = delete;

    // Drops the window's frame (when shown); the object stays.
    virtual void Done();
    // Computes the client rectangle from the window's rectangle.
    virtual void ComputeClientSize();
    // Asked before the close box closes the window.
    virtual bool AcceptsClose() { return true; }
    // View port := the client rectangle with clipping on; client size and
    // text grid recomputed.
    virtual void PrepareClient();
    // After the window changed its size (maximise, restore, resize): the
    // border, background and paint procedure are drawn again, and the click
    // areas from number 5 are gone; the window draws the rest anew.
    virtual void Resized() {}
    // ShowWindow here; a kind of window that draws contents of its own (a
    // dialog's controls) does so after it.
    virtual void Show();
    // Done, then delete.
    virtual void Close();
    // Clicks on areas defined with WindowClick.
    virtual void HandleEvent(Frame* frame, ClickArea* area);

    // Opens the frame, draws outline, border, title bar and controls, fills
    // the client with the paint procedure and defines the areas 1 to 4; the
    // view port is left as it was. A minimised window shows its icon instead.
    void ShowWindow();
    bool IsShown() const { return frame_ != nullptr; }

    void SetTitle(std::string_view title);
    const std::string& Title() const { return title_; }
    void SetFont(const BitmapFont* font) { font_ = font; }
    const BitmapFont* Font() const { return font_; }
    void SetBackgroundColour(int colour) { background_ = colour; }
    int BackgroundColour() const { return background_; }
    void SetBorderColours(int light, int dark);
    void SetOutlineColour(int colour) { outline_ = colour; }
    void SetTitleBarColour(int colour) { titleBar_ = colour; }
    void SetTitleTextColour(int colour) { titleText_ = colour; }
    void SetPaintProc(PaintProc paint) { paint_ = paint; }
    // Width and height limits of resizing (outer sizes in pixels).
    void SetSizeLimits(int minWidth, int minHeight, int maxWidth, int maxHeight);
    void SetResizable(bool on) { resizable_ = on; }
    void SetMovable(bool on);
    void EnableMinimise(bool on) { canMinimise_ = on; }
    void EnableMaximise(bool on) { canMaximise_ = on; }
    void EnableCloseBox(bool on) { canClose_ = on; }
    // Fixed in place: the pilot can neither resize, move, close, minimise
    // nor maximise it (menus, message boxes, dialogs).
    void SetFixed();
    // Gives the window this outer size, centred on the screen.
    void CentreWindow(int width, int height);
    void MoveTo(int x1, int y1);
    void Minimise();
    void Restore();
    void Maximise();
    bool IsMinimised() const { return minimised_; }
    bool IsMaximised() const { return maximised_; }

    Frame* GetFrame() const { return frame_; }
    Rect WindowRect() const { return rect_; }
    int WindowWidth() const { return rect_.width(); }
    int WindowHeight() const { return rect_.height(); }
    // The width taken by the outline and border on one side.
    int BorderWidth() const;
    int TitleBarHeight() const;
    // The client area in screen coordinates, and its size.
    Rect ClientRect() const { return client_; }
    int ClientWidth() const { return client_.width(); }
    int ClientHeight() const { return client_.height(); }

    // Drawing in client coordinates, clipped to the client area.
    void BeginClientDrawing();
    void EndClientDrawing();
    int ClientToFrameX(int x) const { return x + client_.x1 - rect_.x1; }
    int ClientToFrameY(int y) const { return y + client_.y1 - rect_.y1; }
    int ClientToScreenX(int x) const { return x + client_.x1; }
    int ClientToScreenY(int y) const { return y + client_.y1; }

    // For the toolkit: the frame went (dropped by DropFrame), or was dragged.
    void FrameGone();
    void FrameMoved(int dx, int dy);

  protected:
    void DrawDecorations();
    void DefineOwnAreas();
    void ChangeRect(const Rect& r);
    Rect ControlRect(int which) const;

    Rect rect_;
    Rect normalRect_;
    Rect client_;
    Frame* frame_ = nullptr;
    Frame* iconFrame_ = nullptr;
    std::string title_;
    const BitmapFont* font_ = nullptr;
    PaintProc paint_ = PlainPaint;
    int background_ = 7;
    int light_ = 15;
    int dark_ = 8;
    int outline_ = 0;
    int titleBar_ = 1;
    int titleText_ = -1;
    int minWidth_ = 40, minHeight_ = 30, maxWidth_ = 0, maxHeight_ = 0;
    bool resizable_ = true;
    bool movable_ = true;
    bool canMinimise_ = true;
    bool canMaximise_ = true;
    bool canClose_ = true;
    bool minimised_ = false;
    bool maximised_ = false;
    int drawDepth_ = 0;

    friend void WindowOwnControl(Frame*, ClickArea*);
    friend void WindowIconClick(Frame*, ClickArea*);
};

}  // namespace kit
