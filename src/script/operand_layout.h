// Reading the operand layouts of commands.def: a letter per operand, optionally followed by a
// number (the parameter field it comes from, or a constant byte), items separated by blanks.
#pragma once
#include <string_view>

namespace tova {

struct OperandItem {
  char kind = 0;
  int number = -1;  // -1: none written
};

// Takes the next item off the front of a layout; false when none is left.
constexpr bool NextOperand(std::string_view& layout, OperandItem& item) {
  while (!layout.empty() && layout.front() == ' ') layout.remove_prefix(1);
  if (layout.empty()) return false;
  item = OperandItem{layout.front(), -1};
  layout.remove_prefix(1);
  while (!layout.empty() && layout.front() >= '0' && layout.front() <= '9') {
    item.number = (item.number < 0 ? 0 : item.number * 10) + (layout.front() - '0');
    layout.remove_prefix(1);
  }
  return true;
}

// The letter an operand is shown as: every byte kind as "b", every string kind as "s".
constexpr char ShownKind(char kind) {
  switch (kind) {
    case 'p': case 'P': case 'a': case 'k': return 'b';
    case 't': return 's';
    default: return kind;
  }
}

// True when a layout uses only the letters a command can be compiled from, each constant has its
// byte, and word and field-only kinds name their field.
constexpr bool IsPlainLayout(std::string_view layout) {
  OperandItem item;
  while (NextOperand(layout, item)) {
    switch (item.kind) {
      case 'b': case 's': break;
      case 'h': case 'p': case 'P': case 'a': case 't': case 'k':
        if (item.number < 0) return false;
        break;
      default: return false;
    }
  }
  return true;
}

}  // namespace tova
