/*
 * Turns a compiled script's code back into readable text, one line per record. Each record is a
 * 16-bit source line, a length byte and that many bytes, the first of which is the opcode.
 * DisassembleCode walks the records and hands each record's remaining bytes to Operands, which
 * reads them in the opcode's layout. DisassembleExpression decodes expression bytes, and
 * VariableName names variable ids. Reads past a record's end give zeros instead of failing, and
 * Decode then reports the surplus or shortfall.
 */
#include "script/disassembler.h"

#include <cstdio>

#include "script/expression_code.h"
#include "script/opcodes.h"
#include "script/operand_layout.h"
#include "script/variables.h"

namespace tova {

namespace {

// Reads one record's operand bytes in order; at_ may run past size_ so that a short record can be
// shown as such.
class Operands {
 public:
  Operands(const CompiledScript& script, const uint8_t* body, size_t size) : script_(script), body_(body), size_(size) {}

  // Operands in the layout of commands.def; the field numbers there matter only to the compiler.
  std::string Decode(std::string_view layout) {
    std::string out;
    OperandItem operand;
    while (NextOperand(layout, operand)) {
      // Kinds Item does not show give empty text and add nothing, not even a blank.
      std::string item = Item(ShownKind(operand.kind));
      if (item.empty()) continue;
      if (!out.empty()) out += ' ';
      out += item;
    }
    // For example, five operand bytes of which the layout reads three end with " +2 bytes".
    if (at_ < size_) out += " +" + std::to_string(size_ - at_) + " bytes";
    if (at_ > size_) out += " (short)";
    return out;
  }

 private:
  // Past the end this gives 0 but still advances at_, so a short record ends with at_ > size_.
  int Byte() { return at_ < size_ ? body_[at_++] : (at_++, 0); }
  int Word() {
    int value = at_ + 2 <= size_ ? ReadU16(body_ + at_) : 0;
    at_ += 2;
    return value;
  }
  std::string Text(int index) {
    // Indices beyond the string table show as "#n?" instead of reading out of range.
    if (index == kNoText) return "-";
    if (static_cast<size_t>(index) >= script_.strings.size()) return "#" + std::to_string(index) + "?";
    return "\"" + script_.strings[static_cast<size_t>(index)] + "\"";
  }
  std::string Offset(int offset) {
    char text[16];
    std::snprintf(text, sizeof text, "@%04X", offset);
    return text;
  }

  std::string Item(char kind) {
    switch (kind) {
      case 'b': return std::to_string(Byte());
      // Cast to int16_t so that 0xFFFF shows as -1.
      case 'h': return std::to_string(static_cast<int16_t>(Word()));
      case 'w': return Offset(Word());
      case 'v': {
        int id = Word();
        return id == 0xFFFF ? "-" : VariableName(id);
      }
      case 's': return Text(Word());
      case 'l': {
        int index = Byte();
        if (static_cast<size_t>(index) < script_.labelNames.size()) return ":" + script_.labelNames[static_cast<size_t>(index)];
        return "label " + std::to_string(index);
      }
      case 'x': return Expression();
      case 'c':
        // An expression that is only the end token shows as "()" and consumes that token.
        if (at_ < size_ && body_[at_] == kExprEnd) {
          ++at_;
          return "()";
        }
        return "(" + Expression() + ")";
      case 'L': case 'N': case 'O': {
        int count = Byte();
        std::string out = "[";
        for (int i = 0; i < count; ++i) {
          if (i > 0) out += ", ";
          out += kind == 'L' ? Text(Word()) : kind == 'N' ? std::to_string(Byte()) : VariableName(Word());
        }
        return out + "]";
      }
      // A count byte, then that many case offsets and one exit offset, all words. A count of 2
      // takes 1 + 2*2 + 2 = 7 bytes.
      case 'K': {
        int count = Byte();
        std::string out = "cases";
        for (int i = 0; i < count; ++i) out += " " + Offset(Word());
        return out + " exit " + Offset(Word());
      }
      // The form CompileWatch writes: 255 for ON, 254 for OFF, otherwise a slot byte and a
      // variable word.
      case 'W': {
        int first = Byte();
        if (first == 255) return "ON";
        if (first == 254) return "OFF";
        int id = Word();
        return std::to_string(first) + " " + (id == 0xFFFF ? "-" : VariableName(id));
      }
      default: return {};
    }
  }

  // DisassembleExpression advances the position by reference, so it works on a copy that is then
  // written back to at_.
  std::string Expression() {
    size_t pos = at_;
    std::string text = DisassembleExpression(body_, size_, pos);
    at_ = pos;
    return text;
  }

  const CompiledScript& script_;
  const uint8_t* body_;
  size_t size_;
  size_t at_ = 0;
};

}  // namespace

// Each class covers ids from its base up to the next class's base. For example, kVarB+3 gives
// "B3".
std::string VariableName(int id) {
  static constexpr struct {
    char letter;
    int base;
    int end;
  } kClasses[] = {{'V', kVarV, kVarB}, {'B', kVarB, kVarF}, {'F', kVarF, kVarE}, {'E', kVarE, kVarD},
                  {'D', kVarD, kVarR}, {'R', kVarR, kVarS}, {'S', kVarS, kVarL}, {'L', kVarL, kVarG},
                  {'G', kVarG, kVarLiteral}};
  for (const auto& c : kClasses) {
    if (id >= c.base && id < c.end) return c.letter + std::to_string(id - c.base);
  }
  return "#" + std::to_string(id - kVarLiteral);  // a literal (or Q in expressions)
}

std::string DisassembleExpression(const uint8_t* code, size_t end, size_t& pos) {
  static constexpr const char* kTokens[] = {"+", "-", "*", "/", "&bit", "|bit", "%", "=", "<>", ">", ">=", "<", "<=",
                                            "&", "|", "[", "]"};
  std::string out;
  auto add = [&](const std::string& item) {
    if (!out.empty()) out += ' ';
    out += item;
  };
  while (pos < end) {
    uint8_t token = code[pos++];
    // Such a token is the high byte of a two-byte id; the next byte is the low byte. Ids at or
    // above kVarLiteral show as Q plus their offset.
    if (token <= kExprMaxIdHigh) {
      if (pos >= end) break;
      int id = (token << 8) | code[pos++];
      add(id >= kVarLiteral ? "Q" + std::to_string(id - kVarLiteral) : VariableName(id));
    } else if (token == kExprConst8 && pos + 1 <= end) {
      add(std::to_string(code[pos]));
      pos += 1;
    } else if (token == kExprConst16 && pos + 2 <= end) {
      add(std::to_string(ReadS16(code + pos)));
      pos += 2;
    } else if (token == kExprConst32 && pos + 4 <= end) {
      add(std::to_string(static_cast<int32_t>(ReadU32(code + pos))));
      pos += 4;
    } else if (token >= kExprAdd && token < kExprEnd) {
      add(kTokens[token - kExprAdd]);
    } else if (token == kExprEnd) {
      break;
    } else {
      // Moving pos to end stops the loop, so decoding ends at the first unknown byte.
      add("(short)");
      pos = end;
    }
  }
  return out;
}

std::vector<std::string> DisassembleCode(const CompiledScript& script) {
  std::vector<std::string> lines;
  const std::vector<uint8_t>& code = script.code;
  size_t pos = 0;
  // Each record needs its three header bytes.
  while (pos + 3 <= code.size()) {
    const int line = ReadU16(&code[pos]);
    const size_t length = code[pos + 2];
    // A length that would pass the end stops the listing instead of reading beyond the code.
    if (pos + 3 + length > code.size()) {
      lines.push_back("record at " + std::to_string(pos) + " runs past the end of the code");
      return lines;
    }
    // An empty record shows opcode 0.
    const uint8_t opcode = length > 0 ? code[pos + 3] : 0;
    char head[48];
    // The stored line is 0-based, so it is printed plus one; the record's offset is printed in
    // hex.
    std::snprintf(head, sizeof head, "%04zX  line %-5d %3d %-11s ", pos, line + 1, opcode, OpcodeName(opcode));
    std::string text = head;
    if (length > 1) {
      Operands operands(script, &code[pos + 4], length - 1);
      text += operands.Decode(OpcodeLayout(opcode));
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    lines.push_back(std::move(text));
    pos += 3 + length;
  }
  // A single zero byte after the last record passes silently; any other remainder is reported with
  // its size.
  if (pos < code.size() && !(pos + 1 == code.size() && code[pos] == 0)) {
    lines.push_back(std::to_string(code.size() - pos) + " bytes after the last record");
  }
  return lines;
}

}  // namespace tova
