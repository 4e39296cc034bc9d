#pragma once
// The toolkit's inner state, shared by its sources; nothing outside src/kit
// includes this.

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "kit/Backend.h"
#include "kit/ClickArea.h"
#include "kit/DrawingState.h"
#include "kit/Frame.h"
#include "kit/Geometry.h"
#include "kit/Lifetime.h"
#include "kit/OptionMenu.h"
#include "kit/TextInput.h"

namespace kit {

struct BitmapFont;
class Script;

enum class AreaKind : uint8_t {
    Mouse,
    Key,
    Button,
    ImageButton,
    TextInput,
    SliderThumb,
    SliderTrack
};

struct TextInputState {
    TextInputOptions options;
    std::string ownText;  // used when the caller gave no buffer
    int background = 0;
};

struct SliderState {
    Rect track;
    ClickAction moved = NullAction;
    ClickAction pageUp = NullAction;
    ClickAction pageDown = NullAction;
    int position = 0;
    int range = 0;
    int trackColour = 7;
    ClickArea* trackArea = nullptr;
    // The track's pixels as drawn before the slider was defined, row by
    // row: what the thumb gives back where it leaves.
    std::vector<uint8_t> trackImage;
};

struct ClickArea {
    Frame* frame = nullptr;
    int number = 0;
    AreaKind kind = AreaKind::Mouse;
    Rect rect;  // frame coordinates
    int buttons = kLeftButton;
    ClickAction action = NullAction;
    int flag = 0;
    void* data = nullptr;
    uint16_t keyCode = 0;
    bool removed = false;
    // Buttons.
    std::string caption;
    int captionX = 0, captionY = 0;
    const Image* image = nullptr;
    bool pressed = false;
    bool focused = false;  // SetButtonFocus
    // Text input areas and sliders.
    std::unique_ptr<TextInputState> input;
    std::unique_ptr<SliderState> slider;  // on the thumb
    ClickArea* tiedSlider = nullptr;      // the thumb this area belongs to
};

// A text written on a frame, in frame coordinates, for the dump.
struct TextItem {
    int x = 0, y = 0;
    Rect box;  // frame coordinates
    int colour = 0;
    std::string text;
};

struct FrameDataRecord {
    uint16_t key = 0;
    void* data = nullptr;
    FrameDataDone done = nullptr;
};

struct Frame {
    Lifetime life;  // ends when the frame starts being dropped
    Rect rect;
    bool cover = false;
    bool movable = true;
    bool dropping = false;
    std::vector<uint8_t> saved;  // the pixels beneath, row by row
    std::vector<ClickArea*> areas;
    int nextNumber = 1;
    std::vector<FrameDataRecord> data;
    IdleProc idle = nullptr;
    Frame* parent = nullptr;
    KitWindow* window = nullptr;
    std::vector<TextItem> texts;
    Rect dragRect;  // frame coordinates; empty: the whole frame
};

struct DrawingContext {
    Frame* frame = nullptr;
    Rect viewPort;
    bool clip = true;
};

struct SoundRecord {
    int hz = 0;
    uint32_t ms = 0;
};

struct KitState {
    // Screen and drawing state.
    int width = 640, height = 480;
    std::vector<uint8_t> pixels;
    bool dirty = true;
    DrawingState draw;
    std::vector<DrawingContext> drawing;
    // Frames.
    std::vector<Frame*> frames;  // bottom (the desktop) to top
    std::vector<Frame*> droppedFrames;
    std::vector<ClickArea*> removedAreas;
    // Input.
    bool mousePresent = true;
    int mouseX = 0, mouseY = 0;
    int mouseButtons = 0;
    Rect mouseLimits;
    bool mouseVisible = true;
    int pointerShape = 0;
    std::deque<Event> events;
    // The keys held now, by scan code, and the key whose release is waited
    // for (WaitForKeyRelease; -1 none).
    std::array<bool, 128> keysHeld{};
    int awaitedKey = -1;
    // The button that a key presses now (PressButtonByKey), and that key.
    ClickArea* keyPressed = nullptr;
    int keyPressScan = 0;
    int dispatchDepth = 0;
    ClickArea* edited = nullptr;
    int cursor = 0;
    bool overwrite = false;
    bool chosen = false;  // the edited text is chosen (TextInputOptions::startsChosen)
    // Time and sound.
    bool virtualTime = false;
    uint64_t virtualMs = 0;
    int soundHz = 0;
    uint64_t soundStart = 0;
    std::vector<SoundRecord> sounds;
    // Life.
    bool started = false;
    bool suspended = false;
    std::unique_ptr<Backend> backend;
    std::unique_ptr<Script> script;
    std::vector<OptionMenu*> optionMenus;
    // In-process tests: called when input runs out; it may queue more.
    // `timed`: the step waits only until a deadline, which then passes.
    void (*testInputRanOut)(bool timed) = nullptr;
    void (*testDelay)(uint32_t ms) = nullptr;
};

// Lives for the whole run and is never destroyed, so that nothing it holds
// is torn down while the program ends from inside a callback.
KitState& state();

// Screen internals.
void initScreen(int width, int height);
// The 16 colours, as 0xRRGGBB.
const uint32_t* paletteColours();
void markDirty();
Rect clipRect();                                 // screen rectangle that drawing may touch now
void putScreenPixel(int x, int y, int colour);   // screen coordinates, clipped by clipRect
void fillScreenRect(const Rect& r, int colour);  // screen coordinates, clipped
// Texts of frames that a fill of the screen rectangle wipes out.
void forgetTextsUnder(const Rect& screen);
void shiftTextsIn(const Rect& screen, int dy);
// Which frame a drawing at a screen point belongs to.
Frame* drawingFrameAt(int x, int y);
void recordText(Frame* frame, int screenX, int screenY, const Rect& screenBox, int colour,
                std::string text);

// Frames and areas.
void initFrames();
Frame* liveFrame(Frame* frame, const char* operation);  // fatal when not open
void collectGarbage();
ClickArea* newArea(Frame* frame, AreaKind kind, const Rect& r);
// Takes an area out of use: no longer edited, marked removed, freed when
// the outermost dispatch step ends. The caller takes it off its frame.
void retireArea(ClickArea* area);
void drawButton(ClickArea* button, bool pressed);
void moveFrame(Frame* frame, int dx, int dy);
void dragFrame(Frame* frame);

// Text input areas.
void textInputClick(ClickArea* area, int screenX);
bool textInputKey(const Event& e);  // true when the edited area took the key
void forgetEditingOn(Frame* frame);
void drawTextInput(ClickArea* area);

// Sliders.
void sliderThumbPress(ClickArea* thumb);
void sliderTrackPress(ClickArea* track, int screenY);

// The pointer where the system's pointer was moved to: kept within the
// limits, and the system's pointer held there when it left them.
void followSystemPointer(int x, int y);

// Events.
void pushEvent(const Event& e);
void pushMouseEvent(Event::Type type, int x, int y, int button);
void presentIfDirty();
// Presents when the window has not been updated for a while.
void presentIfDue();
uint64_t clockNow();

// Drawing of the pointer shapes for backends: 16 x 16 palette indices,
// Image::kTransparent where the screen shows through; hot spot at hotX/hotY.
const Image& pointerImage(int shape, int& hotX, int& hotY);

}  // namespace kit

namespace kit {
// Gives the top frame a new rectangle: the screen beneath comes back and is
// saved again; the frame's pixels are left for the caller to draw.
void resizeFrame(Frame* frame, const Rect& to);
}  // namespace kit
