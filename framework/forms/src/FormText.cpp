#include "FormText.h"

#include <algorithm>
#include <utility>

namespace hostprobe {

namespace {

struct TPlacedText {
    int Left;
    int Top;
    // At least one pixel below Top, even for a control without height, so texts with the same Top
    // still share a row.
    int Bottom;
    TControl* Control;
};

bool AboveOrLeft(const TPlacedText& a, const TPlacedText& b) {
    return a.Top != b.Top ? a.Top < b.Top : a.Left < b.Left;
}

bool LeftOf(const TPlacedText& a, const TPlacedText& b) {
    return a.Left < b.Left;
}

// Orders the texts by `before`, equal ones as they were. An insertion sort:
// a form's texts are few, and a library sort would add kilobytes of code to
// every program.
void SortStably(std::vector<TPlacedText>& texts,
                bool (*before)(const TPlacedText&, const TPlacedText&)) {
    for (size_t i = 1; i < texts.size(); ++i)
        for (size_t j = i; j > 0 && before(texts[j], texts[j - 1]); --j)
            std::swap(texts[j], texts[j - 1]);
}

// The controls that show content text, placed; with `shownOnly`, only those
// whose windows are visible.
std::vector<TPlacedText> PlacedTexts(const std::vector<TControl*>& controls, bool shownOnly) {
    std::vector<TPlacedText> texts;
    for (TControl* control : controls) {
        if ((!shownOnly || control->IsShown()) && control->ContentText())
            texts.push_back({control->Left(), control->Top(),
                             control->Top() + std::max(control->Height(), 1), control});
    }
    SortStably(texts, AboveOrLeft);
    return texts;
}

Text RowLine(const std::vector<TControl*>& row) {
    // The caption as a person reads it; the values as the controls hold them.
    Text line = TextAsDrawn(*row.front()->ContentText());
    if (row.size() == 1)
        return line;
    // An empty caption gets its colon too: "" beside "x" reads ": x".
    if (line.empty() || line.back() != ':')
        line += ':';
    Text value;
    for (size_t i = 1; i < row.size(); ++i) {
        const Text content = *row[i]->ContentText();
        if (content.empty())
            continue;
        if (!value.empty())
            value += ' ';
        value += content;
    }
    if (!value.empty())
        line += ' ' + value;
    return line;
}

std::vector<std::vector<TControl*>> ContentRows(const std::vector<TControl*>& controls,
                                                bool shownOnly) {
    const std::vector<TPlacedText> texts = PlacedTexts(controls, shownOnly);
    std::vector<std::vector<TControl*>> rows;
    size_t start = 0;
    while (start < texts.size()) {
        size_t end = start + 1;
        while (end < texts.size() && texts[end].Top < texts[start].Bottom)
            ++end;
        std::vector<TPlacedText> row(texts.begin() + static_cast<std::ptrdiff_t>(start),
                                     texts.begin() + static_cast<std::ptrdiff_t>(end));
        SortStably(row, LeftOf);
        rows.emplace_back();
        for (const TPlacedText& text : row)
            rows.back().push_back(text.Control);
        start = end;
    }
    return rows;
}

} // namespace

std::vector<std::vector<TControl*>> FormContentRows(const std::vector<TControl*>& controls) {
    return ContentRows(controls, true);
}

std::vector<TControl*> ReadingOrder(const std::vector<TControl*>& controls) {
    // Every control's window shows once made: their rows as they will be.
    std::vector<TControl*> order = controls;
    for (const std::vector<TControl*>& row : ContentRows(controls, false)) {
        if (row.size() < 2)
            continue;
        const auto caption = std::find(order.begin(), order.end(), row.front());
        order.erase(caption);
        const auto firstValue =
            std::find_first_of(order.begin(), order.end(), row.begin() + 1, row.end());
        order.insert(firstValue, row.front());
    }
    return order;
}

Text FormTextRows(const std::vector<TControl*>& controls) {
    Text rows;
    for (const std::vector<TControl*>& row : FormContentRows(controls)) {
        const Text line = RowLine(row);
        if (!line.empty())
            rows += line + "\r\n";
    }
    return rows;
}

Text TextAsDrawn(const Text& text) {
    Text drawn;
    drawn.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            drawn += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == '&') {
            // Both ampersands are used up here, so "&&&x" gives "&x": the third one starts anew
            // and is dropped.
            drawn += '&';
            ++i;
        }
    }
    return drawn;
}

} // namespace hostprobe
