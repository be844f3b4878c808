/*
 * Builds the balance page as one HTML string with its charts drawn inline as SVG, so it needs no
 * script or other file to show them. The page goes from the verdicts (targets, breaks, turns) to
 * the charts and then the full table. The charts share one drawing routine, which is given a
 * function that picks one number from a cell, or none. Profiles are walked in the summary's order
 * in the charts and in the table, so legends and columns agree. Text taken from the summary passes
 * through the escaping helper before it enters the markup.
 */
#include "app/balance/BalanceReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <sstream>

namespace hatchline::balance {
namespace {

using autoplay::Profile;

// The plot itself is 960 - 64 - 130 = 766 wide and 300 - 16 - 40 = 244 high; the margins hold the
// value labels, the legend on the right and the level numbers below.
constexpr double kWidth = 960, kHeight = 300;
constexpr double kLeft = 64, kRight = 130, kTop = 16, kBottom = 40;

const char* colourOf(Profile p) {
    switch (p) {
    case Profile::Greedy:
        return "#1f77b4";
    case Profile::Careless:
        return "#d62728";
    case Profile::Towers:
        return "#2ca02c";
    case Profile::Idle:
        return "#7f7f7f";
    }
    return "#000";
}

// Lines that lie on one another stay apart by their dashes.
const char* dashesOf(Profile p) {
    switch (p) {
    case Profile::Greedy:
        return "";
    case Profile::Careless:
        return "8 4";
    case Profile::Towers:
        return "3 3";
    case Profile::Idle:
        return "12 4 2 4";
    }
    return "";
}

std::string num(double value, int decimals = 1) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Covers element text and attributes in double quotes; a single quote passes unchanged, so
// attributes built here must keep to double quotes.
std::string escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '&':
            out += "&amp;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

/// A tick step of 1, 2 or 5 times a power of ten giving about five ticks up to `top`.
double tickStep(double top) {
    // For 730, raw is 146 and power 100; 1 * 100 is too small, so the step is 200. `top` must be
    // above 0, since the logarithm needs it.
    const double raw = top / 5;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0})
        if (m * power >= raw) return m * power;
    // Reached when raw is above 5 times the power: for 300, raw is 60, power 10, and the step 100.
    return 10 * power;
}

using ValueOf = std::function<std::optional<double>(const Cell&)>;

/// One line per profile across the levels; the levels where the curve breaks are shaded.
std::string lineChart(const Summary& s, const std::string& title, const std::string& unit,
                      const ValueOf& value, std::optional<double> fixedTop = std::nullopt) {
    // The scale starts at 0 and grows to the largest value of any cell, unless the caller fixes
    // it. Cells without a value do not count.
    double top = fixedTop.value_or(0);
    if (!fixedTop)
        for (const LevelLine& line : s.levels)
            for (const auto& [p, cell] : line.cells)
                if (auto v = value(cell)) top = std::max(top, *v);
    // With no values, or none above 0, a top of 1 keeps tickStep and the division in y defined.
    if (top <= 0) top = 1;
    const double step = tickStep(top);
    // Rounding up to a whole step puts the last grid line on the upper edge: 730 with step 200
    // becomes 800, while 100 with step 20 stays.
    top = std::ceil(top / step) * step;
    const size_t n = s.levels.size();
    const double plotW = kWidth - kLeft - kRight, plotH = kHeight - kTop - kBottom;
    // Levels are spaced by their position in the list, not by their number. A single level sits in
    // the middle, which also avoids dividing by n - 1 = 0.
    auto x = [&](size_t i) {
        return kLeft + (n <= 1 ? plotW / 2 : plotW * static_cast<double>(i) / static_cast<double>(n - 1));
    };
    // SVG counts downwards, so the value is turned round: 0 lands at 260 and `top` at 16.
    auto y = [&](double v) { return kTop + plotH * (1 - v / top); };

    std::ostringstream svg;
    svg << "<h3>" << escape(title) << "</h3>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kWidth
        << "\" height=\"" << kHeight << "\" viewBox=\"0 0 " << kWidth << ' ' << kHeight << "\">\n";
    // The breaks first, under the lines.
    const double band = n <= 1 ? plotW : plotW / static_cast<double>(n - 1);
    for (const Break& b : s.breaks)
        for (size_t i = 0; i < n; ++i)
            if (s.levels[i].level == b.level)
                svg << "<rect x=\"" << num(x(i) - band / 2) << "\" y=\"" << kTop << "\" width=\"" << num(band)
                    << "\" height=\"" << plotH << "\" fill=\"#fbb\" opacity=\"0.5\"><title>level " << b.level
                    << ": " << escape(b.why) << "</title></rect>\n";
    // Adding steps can drift a little past `top`; the half step of slack still draws the last line
    // and no further one.
    for (double v = 0; v <= top + step / 2; v += step) {
        svg << "<line x1=\"" << kLeft << "\" x2=\"" << kLeft + plotW << "\" y1=\"" << num(y(v)) << "\" y2=\""
            << num(y(v)) << "\" stroke=\"#ddd\"/>";
        svg << "<text x=\"" << kLeft - 6 << "\" y=\"" << num(y(v) + 4)
            << "\" text-anchor=\"end\" font-size=\"11\">" << num(v, step < 1 ? 1 : 0) << "</text>\n";
    }
    // Above 40 levels every other number is left out to keep the labels apart.
    for (size_t i = 0; i < n; ++i)
        if (n <= 40 || i % 2 == 0)
            svg << "<text x=\"" << num(x(i)) << "\" y=\"" << kHeight - kBottom + 16
                << "\" text-anchor=\"middle\" font-size=\"11\">" << s.levels[i].level << "</text>";
    svg << "\n<text x=\"" << kLeft + plotW / 2 << "\" y=\"" << kHeight - 6
        << "\" text-anchor=\"middle\" font-size=\"12\">level</text>";
    svg << "<text x=\"14\" y=\"" << kTop + plotH / 2 << "\" transform=\"rotate(-90 14 " << kTop + plotH / 2
        << ")\" text-anchor=\"middle\" font-size=\"12\">" << escape(unit) << "</text>\n";

    auto polyline = [&](Profile p, const std::string& points) {
        svg << "<polyline fill=\"none\" stroke=\"" << colourOf(p)
            << "\" stroke-width=\"2\" stroke-dasharray=\"" << dashesOf(p) << "\" points=\"" << points
            << "\"/>\n";
    };
    double legendY = kTop + 10;
    for (Profile p : s.profiles) {
        std::string points;
        std::ostringstream dots;
        for (size_t i = 0; i < n; ++i) {
            auto cell = s.levels[i].cells.find(p);
            std::optional<double> v = cell == s.levels[i].cells.end() ? std::nullopt : value(cell->second);
            // A level without a value ends the current line, and the next value begins a new one;
            // joining across the gap would suggest results that do not exist.
            if (!v) {
                if (!points.empty()) {
                    polyline(p, points);
                    points.clear();
                }
                continue;
            }
            points += num(x(i)) + "," + num(y(*v)) + " ";
            // Dots are held back and written after the lines, so they lie on top. They also show a
            // value standing alone, for which a polyline of one point draws nothing.
            dots << "<circle cx=\"" << num(x(i)) << "\" cy=\"" << num(y(*v)) << "\" r=\"3\" fill=\""
                 << colourOf(p) << "\"><title>" << autoplay::profileName(p) << ", level " << s.levels[i].level
                 << ": " << num(*v) << "</title></circle>";
        }
        if (!points.empty()) polyline(p, points);
        svg << dots.str() << "\n";
        svg << "<rect x=\"" << kWidth - kRight + 14 << "\" y=\"" << legendY - 9
            << "\" width=\"12\" height=\"12\" fill=\"" << colourOf(p) << "\"/><text x=\""
            << kWidth - kRight + 32 << "\" y=\"" << legendY + 1 << "\" font-size=\"12\">"
            << autoplay::profileName(p) << "</text>\n";
        legendY += 18;
    }
    svg << "</svg>\n";
    return svg.str();
}

/// One line per level noted, or `none` when there is none.
void levelNotes(std::ostringstream& html, const std::vector<LevelNote>& notes, const char* none) {
    if (notes.empty()) {
        html << "<p>" << none << "</p>\n";
        return;
    }
    html << "<ul>\n";
    for (const LevelNote& note : notes)
        html << "<li>level " << note.level << ": " << escape(note.why) << "</li>\n";
    html << "</ul>\n";
}

} // namespace

std::string reportHtml(const Summary& s, const ReportFacts& facts) {
    std::ostringstream html;
    html
        << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Hatchline "
           "balance</title>\n"
           "<style>body{font-family:sans-serif;margin:24px;color:#222}table{border-collapse:collapse;font-"
           "size:13px}"
           "td,th{border:1px solid #ccc;padding:3px "
           "7px;text-align:right}th{background:#f2f2f2;text-align:left}"
           "td.l{text-align:left}.met{color:#080}.missed{color:#b00;font-weight:bold}</style></head><body>\n";
    html << "<h1>Hatchline balance</h1>\n<p>" << s.levels.size() << " levels, " << s.profiles.size()
         << " profiles, " << s.seeds << " seeds, up to " << facts.maxTries
         << " tries a level. Every row: <a href=\"" << escape(facts.csvName) << "\">" << escape(facts.csvName)
         << "</a>.</p>\n";

    html << "<h2>Targets</h2>\n<table><tr><th>Target</th><th>Met</th><th>Measured</th></tr>\n";
    for (const Target& t : s.targets)
        html << "<tr><td class=\"l\">" << escape(t.what) << "</td><td class=\""
             << (t.met ? "met\">yes" : "missed\">no") << "</td><td class=\"l\">" << escape(t.measured)
             << "</td></tr>\n";
    html << "</table>\n";

    html << "<h2>Where the curve breaks</h2>\n";
    levelNotes(
        html, s.breaks,
        "Nowhere: every level is won by some profile and the greedy player's time to win never falls by "
        "more than 20 %.");
    html << "<p>Shaded bands in the charts mark these levels.</p>\n";

    html << "<h2>Where towers, the meteor and the cards turn the fight</h2>\n";
    levelNotes(
        html, s.turns,
        "Nowhere: the towers player wins no level at least 25 % faster, nor 25 points more often at the "
        "first try, than the greedy player.");

    html << "<h2>Per level</h2>\n";
    // Rates are fractions in a cell, so 0.75 is drawn at 75. The fixed top of 100 keeps both win
    // rate charts on one scale, even when the rates are low.
    html << lineChart(
        s, "Win rate within the tries allowed", "% of seeds",
        [](const Cell& c) -> std::optional<double> { return c.winRate * 100; }, 100.0);
    html << lineChart(
        s, "Win rate at the first try", "% of seeds",
        [](const Cell& c) -> std::optional<double> { return c.firstTryWinRate * 100; }, 100.0);
    html << lineChart(s, "Time to win (median of the winning tries)", "game seconds",
                      [](const Cell& c) -> std::optional<double> {
                          // A negative median stands for no time to show; it becomes a gap in the
                          // line instead of a point below the axis.
                          if (c.medianWinSeconds < 0) return std::nullopt;
                          return c.medianWinSeconds;
                      });
    html << "<h2>Money across the run</h2>\n";
    html << lineChart(s, "Money after each level (median over the seeds)", "money",
                      [](const Cell& c) -> std::optional<double> { return c.medianMoneyAfter; });

    html << "<h2>Table</h2>\n<table><tr><th>Level</th><th>Scene</th>";
    for (Profile p : s.profiles)
        html << "<th>" << autoplay::profileName(p) << ": won, first try, win s, tries, money</th>";
    // The comparison column needs both profiles in the runs; the header and the rows test the same
    // flag, so the columns stay in step.
    const bool compared = std::count(s.profiles.begin(), s.profiles.end(), Profile::Greedy) &&
                          std::count(s.profiles.begin(), s.profiles.end(), Profile::Towers);
    if (compared) html << "<th>towers against greedy: first try, win s</th>";
    html << "</tr>\n";
    for (const LevelLine& line : s.levels) {
        html << "<tr><td>" << line.level << "</td><td class=\"l\">" << escape(line.scene) << "</td>";
        for (Profile p : s.profiles) {
            auto cell = line.cells.find(p);
            // An empty cell holds the place, or the later profiles would slide under the wrong
            // heading.
            if (cell == line.cells.end()) {
                html << "<td></td>";
                continue;
            }
            const Cell& c = cell->second;
            html << "<td>" << num(c.winRate * 100, 0) << " %, " << num(c.firstTryWinRate * 100, 0) << " %, "
                 << (c.medianWinSeconds < 0 ? std::string("-") : num(c.medianWinSeconds, 0)) << ", "
                 << num(c.meanTries, 1) << ", " << num(c.medianMoneyAfter, 0) << "</td>";
        }
        auto greedy = line.cells.find(Profile::Greedy), towers = line.cells.find(Profile::Towers);
        if (compared && greedy != line.cells.end() && towers != line.cells.end()) {
            const Cell &g = greedy->second, &t = towers->second;
            // A difference of shares, in points: 0.75 against 0.5 gives +25. num writes a minus
            // itself, so only the plus is added by hand.
            const double points = (t.firstTryWinRate - g.firstTryWinRate) * 100;
            html << "<td>" << (points > 0 ? "+" : "") << num(points, 0) << " points, ";
            if (g.medianWinSeconds > 0 && t.medianWinSeconds > 0) {
                // A relative change in time: 45 s against 60 s gives -25 %, so below zero the
                // towers player is faster.
                const double change = (t.medianWinSeconds / g.medianWinSeconds - 1) * 100;
                html << (change > 0 ? "+" : "") << num(change, 0) << " %";
            } else {
                html << "-";
            }
            html << "</td>";
        } else if (compared) {
            html << "<td></td>";
        }
        html << "</tr>\n";
    }
    html << "</table>\n</body></html>\n";
    return html.str();
}

} // namespace hatchline::balance
