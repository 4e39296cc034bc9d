#pragma once
// A record screen's fields, described once. The description is a function
// template over a walk that names every control in the dialog's order of
// focus: where it stands, its caption, its width, the editing copy its
// control is bound to and the record member that copy is loaded from and
// saved to. Walking it builds the dialog, loads the copies, saves them and
// measures the controls, so that what is shown, loaded and saved cannot
// disagree.
//
//   template <class Walk>
//   void describe(Walk&& f, int w, Copies& c) {
//       f.text(5, 10, "ID :", 3, c.id, &Record::id);
//       f.text(w / 2, 10, "NAME :", 20, c.name, &Record::name);
//       f.choices(c.speed, knots, {{5, 30, "KTS"}, {5, 45, "MPH"}});
//       f.button(w / 3, 80, "OK", [this] { save(); });
//   }
//   describe(FieldBuilder{dialog}, w, copies);     // the controls
//   describe(FieldLoader{record}, 0, copies);      // copies from the record
//   describe(FieldSaver{record}, 0, copies);       // the record from the copies
//
// A member is anything std::invoke can take with the record to reach the
// stored value: a pointer to a data member, or `element(&Record::runways, i)`
// for an entry of an array. A value stored otherwise than as it is edited
// goes through `converted(get, set)`; a control whose copy the screen loads
// and saves itself takes `unbound`.
// Texts load by their view and save cut to the member's capacity, whose
// bytes behind the text stay.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "datafiles/CountedString.h"
#include "widgets/Dialog.h"
#include "widgets/PushButton.h"

namespace widgets {

// A stored value seen through a conversion: get(record) gives the copy's
// value, set(record, copy) stores it back.
template <class Get, class Set>
struct Converted {
    Get get;
    Set set;
};
template <class Get, class Set>
Converted<Get, Set> converted(Get get, Set set) {
    return {std::move(get), std::move(set)};
}

// The member for entry i of an array of the record.
template <class Record, class Array>
auto element(Array Record::*array, size_t i) {
    return [ array, i ](auto& r) -> auto& {
        return (r.*array)[i];
    };
}

// A control whose copy the screen loads and saves itself.
struct Unbound {};
inline constexpr Unbound unbound{};

// One radio button of a group: its place and caption.
struct ChoicePlace {
    int x, y;
    std::string_view caption;
};

namespace fieldvalues {

template <size_t N>
std::string_view textOf(const datafiles::CountedString<N>& t) {
    return t.view();
}
inline std::string_view textOf(const std::string& t) {
    return t;
}

template <class Copy, class Record, class Member>
void load(Copy& copy, const Record& record, const Member& member) {
    if constexpr (std::is_same_v<Member, Unbound>) {
        return;
    } else if constexpr (requires { member.get(record); }) {
        copy = member.get(record);
    } else {
        const auto& stored = std::invoke(member, record);
        if constexpr (requires { textOf(stored); })
            copy = textOf(stored);
        else
            copy = stored;
    }
}

template <class Copy, class Record, class Member>
void save(const Copy& copy, Record& record, const Member& member) {
    if constexpr (std::is_same_v<Member, Unbound>) {
        return;
    } else if constexpr (requires { member.set(record, copy); }) {
        member.set(record, copy);
    } else {
        auto& stored = std::invoke(member, record);
        if constexpr (requires { textOf(copy); })
            stored = textOf(copy);
        else
            stored = copy;
    }
}

}  // namespace fieldvalues

// The walk that adds the controls to the dialog, each bound to its copy;
// the buttons get their actions.
class FieldBuilder {
  public:
    explicit FieldBuilder(Dialog& dialog) : d_(dialog) {}
    template <class Copy, class Member>
    void text(int x, int y, std::string_view caption, uint8_t length, Copy& copy, const Member&) {
        d_.AddTextField(x, y, caption, copy, length);
    }
    template <class Member>
    void choices(int16_t& copy, const Member&, std::initializer_list<ChoicePlace> places) {
        for (const ChoicePlace& p : places) d_.AddRadioButton(p.x, p.y, p.caption, copy);
    }
    template <class Member>
    void check(int x, int y, std::string_view caption, bool& copy, const Member&) {
        d_.AddCheckBox(x, y, caption, copy);
    }
    // A copy with no control here (another dialog edits it).
    template <class Copy, class Member>
    void value(Copy&, const Member&) {}
    void label(int x, int y, std::string_view text) { d_.AddLabel(x, y, text); }
    void centredLabel(int y, std::string_view text) { d_.AddCentredLabel(y, text); }
    void button(int x, int y, std::string_view caption, Action action) {
        d_.AddButton(x, y, caption).onActivate(std::move(action));
    }

  private:
    Dialog& d_;
};

// The walks that only move values: the copies from a record, the record
// from the copies, and the copies of a new record (texts empty, the first
// choice of each group, boxes unchecked, values as made).
template <class Record, class Move>
class FieldValueWalk {
  public:
    explicit FieldValueWalk(Record& record) : r_(record) {}
    template <class Copy, class Member>
    void text(int, int, std::string_view, uint8_t, Copy& copy, const Member& m) {
        Move{}(copy, r_, m);
    }
    template <class Copy, class Member>
    void choices(Copy& copy, const Member& m, std::initializer_list<ChoicePlace>) {
        Move{}(copy, r_, m);
    }
    template <class Copy, class Member>
    void check(int, int, std::string_view, Copy& copy, const Member& m) {
        Move{}(copy, r_, m);
    }
    template <class Copy, class Member>
    void value(Copy& copy, const Member& m) {
        Move{}(copy, r_, m);
    }
    void label(int, int, std::string_view) {}
    void centredLabel(int, std::string_view) {}
    void button(int, int, std::string_view, const Action&) {}

  private:
    Record& r_;
};

namespace fieldvalues {
struct Load {
    template <class Copy, class Record, class Member>
    void operator()(Copy& copy, const Record& r, const Member& m) const {
        load(copy, r, m);
    }
};
struct Save {
    template <class Copy, class Record, class Member>
    void operator()(const Copy& copy, Record& r, const Member& m) const {
        save(copy, r, m);
    }
};
}  // namespace fieldvalues

template <class Record>
class FieldLoader : public FieldValueWalk<const Record, fieldvalues::Load> {
  public:
    explicit FieldLoader(const Record& record)
        : FieldValueWalk<const Record, fieldvalues::Load>(record) {}
};

template <class Record>
class FieldSaver : public FieldValueWalk<Record, fieldvalues::Save> {
  public:
    explicit FieldSaver(Record& record) : FieldValueWalk<Record, fieldvalues::Save>(record) {}
};

class FieldEmptier {
  public:
    template <class Copy, class Member>
    void text(int, int, std::string_view, uint8_t, Copy& copy, const Member&) {
        copy = std::string_view("");  // a null view may not be copied from
    }
    template <class Copy, class Member>
    void choices(Copy& copy, const Member&, std::initializer_list<ChoicePlace>) {
        copy = 1;
    }
    template <class Copy, class Member>
    void check(int, int, std::string_view, Copy& copy, const Member&) {
        copy = false;
    }
    template <class Copy, class Member>
    void value(Copy& copy, const Member&) {
        copy = Copy{};
    }
    void label(int, int, std::string_view) {}
    void centredLabel(int, std::string_view) {}
    void button(int, int, std::string_view, const Action&) {}
};

// The walk that measures where the controls reach across, as the dialog
// draws them: every character of a caption and of a box is `cell` (a "w")
// wide. Labels take no room of their own.
class FieldExtents {
  public:
    struct Extent {
        int y, x1, x2;
    };
    explicit FieldExtents(int cell) : cell_(cell) {}
    template <class Copy, class Member>
    void text(int x, int y, std::string_view caption, uint8_t length, Copy&, const Member&) {
        extents.push_back(
            {y, x, x + cell_ * static_cast<int>(caption.size()) + 5 + cell_ * (length + 1)});
    }
    template <class Member>
    void choices(int16_t&, const Member&, std::initializer_list<ChoicePlace> places) {
        for (const ChoicePlace& p : places)
            extents.push_back({p.y, p.x, captionRight(p.x, p.caption)});
    }
    template <class Member>
    void check(int x, int y, std::string_view caption, bool&, const Member&) {
        extents.push_back({y, x, captionRight(x, caption)});
    }
    template <class Copy, class Member>
    void value(Copy&, const Member&) {}
    void label(int, int, std::string_view) {}
    void centredLabel(int, std::string_view) {}
    // A push button's face reaches 8 pixels either side of its caption.
    void button(int x, int y, std::string_view caption, const Action&) {
        extents.push_back({y, x - 8, captionRight(x, caption) + 8});
    }

    // Whether every control ends before the next one of its row starts, and
    // the last one inside the client width w, each by a gap.
    bool fitIn(int w) const;

    std::vector<Extent> extents;

  private:
    int captionRight(int x, std::string_view caption) const {
        return x + (static_cast<int>(caption.size()) + 1) * cell_ + 2;
    }
    int cell_;
};

// The least client width from `width` up to `widest` at which the controls
// that describeAt(w, extents) places fit (FieldExtents::fitIn); `widest`
// when none does. The cell is a "w" of the font selected now.
int fittingClientWidth(int width, int widest,
                       const std::function<void(int w, FieldExtents& extents)>& describeAt);

}  // namespace widgets
