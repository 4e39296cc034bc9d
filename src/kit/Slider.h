#pragma once
// Sliders: a thumb that runs up and down a vertical track. Dragging the
// thumb moves it; when it is released the slider's position follows from
// where it stands and the moved action runs. A press on the track above the
// thumb runs the page-up action, below it the page-down action (each while
// the mouse button is still held).

#include "kit/ClickArea.h"

namespace kit {

// `thumb` and `track` in frame coordinates; the thumb starts where given.
// Returns the thumb's click area; the track has one of its own. Draw the
// track (its outline too) first: where the thumb leaves, the track's pixels
// of this moment come back. `trackColour` fills what the thumb leaves
// outside the track.
ClickArea* DefineSlider(Frame* frame, Rect thumb, Rect track, ClickAction moved,
                        int trackColour = 7);
void SetSliderPageActions(ClickArea* slider, ClickAction pageUp, ClickAction pageDown);
// Puts the thumb at position 0..range (0 at the top) and draws it.
void SetSliderPosition(ClickArea* slider, int position, int range);
int SliderPosition(const ClickArea* slider);
int SliderRange(const ClickArea* slider);
ClickArea* SliderTrackArea(const ClickArea* slider);
// The slider of a thumb or track area, or of an area tied to it; nullptr
// for any other area.
ClickArea* SliderOf(const ClickArea* area);
void TieToSlider(ClickArea* area, ClickArea* slider);

}  // namespace kit
