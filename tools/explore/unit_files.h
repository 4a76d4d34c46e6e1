// The two files that let an exploration run as many separate jobs: a unit (the cases taken
// from the game's start to the subtree it explores) and a unit report (what one job found).
// Both are UTF-8 text, one record a line, so that a scheduler's job array can hand them round
// as plain files and a person can read them.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "tools/explore/explorer.h"

namespace tova::tool::explore {

// A unit file:
//   tova-explore-unit 1
//   case INDEX<TAB>TEXT        one line per case taken, from the game's start
std::string FormatUnit(const std::vector<UnitCase>& cases);
// Empty when the text is not a unit; error says why.
std::optional<std::vector<UnitCase>> ParseUnit(const std::string& text, std::string& error);

// A unit report:
//   tova-explore-report 1
//   paths N / deduplicated N / seconds S
//   result KIND<TAB>SCRIPT<TAB>LINE<TAB>COVERAGE<TAB>MESSAGE<TAB>PATH (cases joined by 0x1F)
//   unreached-script NAME / unreached-label NAME
//   end                        (a report cut short by a killed job has no end line)
std::string FormatReport(const Outcome& outcome);
std::optional<Outcome> ParseReport(const std::string& text, std::string& error);

// One report of the whole exploration from the reports of the cut and of every unit: results
// together (ordered by path, so the order of the jobs does not show), counts added, and a
// script or label unreached only when no job reached it.
Outcome MergeReports(const std::vector<Outcome>& reports);

}  // namespace tova::tool::explore
