#pragma once
// The figures of the load in words, in a grey box under the dialog and the
// chart: the weight, the centre of gravity and the moment after each
// "CALC", and whether the load is within the envelope or which limit it
// passes. It opens with the calculator (before the dialog, which stays the
// top frame for the keys) and goes with it.

#include "loadsheet/LoadSheet.h"

namespace kit {
struct Frame;
}

namespace weightbalance {

class LoadFigures {
  public:
    LoadFigures() = default;
    ~LoadFigures();
    LoadFigures(const LoadFigures&) = delete;
    LoadFigures& operator=(const LoadFigures&) = delete;

    // The box, with what CALC will show.
    void open();
    void show(const loadsheet::AircraftFigures& figures, const loadsheet::Totals& totals,
              bool kilograms);

  private:
    void write(const std::string& figures, const std::string& verdict, int verdictColour);
    kit::Frame* frame_ = nullptr;
};

}  // namespace weightbalance
