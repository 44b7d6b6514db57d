/*
 * Turns one text of a module into tokens appended to the caller's list, closed by a Newline and an
 * Eof. Run calls Next until the text is used up; Next looks at the character under pos_ and hands
 * over to the reader for that form, which moves pos_ on and adds tokens through Emit. What a
 * character means can depend on what came before, so some readers consult the last token and
 * last_word_. Malformed input becomes a Bad token whose text is the message, and reading goes on
 * behind it.
 */
#include "lex/lexer.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "lex/keywords.h"
#include "lex/name_key.h"

namespace zuv::basic {
namespace {

bool IsIdentStart(char c) {
  // Every byte of a UTF-8 multi-byte sequence is 0x80 or above, so letters outside ASCII stay
  // whole within a name. An underscore can continue a name but not begin one.
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || static_cast<unsigned char>(c) >= 0x80;
}
bool IsIdentChar(char c) {
  return IsIdentStart(c) || std::isdigit(static_cast<unsigned char>(c)) || c == '_';
}

class Lexer {
 public:
  Lexer(std::string_view text, CodePart part, TokenList& out)
      : s_(text), part_(part), out_(out), texts_(out.texts), first_(out.size()) {}

  void Run() {
    while (pos_ < s_.size()) Next();
    // An empty text still yields Newline and Eof, and a last line without a break is closed like
    // the others. A text ending in a colon already has its Newline.
    if (Empty() || out_.back().kind != TokenKind::Newline) Emit(TokenKind::Newline, col());
    Emit(TokenKind::Eof, col());
  }

 private:
  char Peek(size_t ahead = 0) const { return pos_ + ahead < s_.size() ? s_[pos_ + ahead] : '\0'; }
  int col() const { return static_cast<int>(pos_ - line_begin_) + 1; }
  // No token of this text yet: what an earlier text left in the list does not count.
  bool Empty() const { return out_.size() == first_; }

  Token& Emit(TokenKind kind, int column) {
    Token& t = out_.emplace_back();
    t.after_dot = AfterDot(out_.size() - 1);
    t.kind = kind;
    t.part = part_;
    t.line = line_;
    t.column = column;
    // Spent by the first token of a line. A colon does not set it again, so in "a: b" the b is not
    // at a line start.
    t.line_start = at_line_start_;
    at_line_start_ = false;
    return t;
  }

  void NewLine() {
    ++line_;
    line_begin_ = pos_;
    at_line_start_ = true;
  }

  // Stops before the line break, so a line with a comment still ends in a Newline token. A " _"
  // inside the comment is skipped with the rest and joins nothing.
  void SkipToLineEnd() {
    while (pos_ < s_.size() && s_[pos_] != '\n' && s_[pos_] != '\r') ++pos_;
  }

  void Next() {
    char c = s_[pos_];
    if (c == ' ' || c == '\t' || c == '\f' || c == '\v') {
      ++pos_;
      return;
    }
    if (c == '\r' || c == '\n') {
      Emit(TokenKind::Newline, col());
      pos_ += (c == '\r' && Peek(1) == '\n') ? 2 : 1;
      NewLine();
      return;
    }
    if (c == '_' && !IsIdentChar(Peek(1)) && ContinuationFollows()) return;
    if (c == '\'') return SkipToLineEnd();
    if (c == ':' && Peek(1) == '=') return LexOperator();
    if (c == ':') {
      Emit(TokenKind::Newline, col()).colon = true;
      ++pos_;
      return;
    }
    if (c == '"') return LexString();
    if (std::isdigit(static_cast<unsigned char>(c)) ||
        (c == '.' && std::isdigit(static_cast<unsigned char>(Peek(1))) && !AfterOperand()))
      return LexNumber();
    // When no digit follows, LexRadix leaves pos_ alone and the & is read as an operator below.
    if (c == '&' && (Peek(1) == 'H' || Peek(1) == 'h' || Peek(1) == 'O' || Peek(1) == 'o'))
      if (LexRadix()) return;
    if (c == '#' && !AfterOperand() && LexDate()) return;
    if (IsIdentStart(c)) return LexIdent();
    if (c == '[') return LexBracketIdent();
    LexOperator();
  }

  // " _" at the end of a line joins it to the next one.
  bool ContinuationFollows() {
    if (pos_ > 0 && s_[pos_ - 1] != ' ' && s_[pos_ - 1] != '\t') return false;
    size_t p = pos_ + 1;
    while (p < s_.size() && (s_[p] == ' ' || s_[p] == '\t')) ++p;
    if (p < s_.size() && s_[p] != '\r' && s_[p] != '\n') return false;
    pos_ = p;
    if (pos_ < s_.size()) {
      pos_ += (s_[pos_] == '\r' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '\n') ? 2 : 1;
      // A statement that has no token yet keeps its claim to line_start on the joined line;
      // otherwise NewLine would mark the middle of a statement as a beginning.
      bool keep = at_line_start_;
      NewLine();
      at_line_start_ = keep;
    }
    return true;
  }

  // Decides whether '.' and '#' go on from a value or start a new one. A name counts as a value
  // unless last_word_ spells a statement word: after Then or Debug.Print, ".5" is a number, after
  // x it is a dot and then 5.
  bool AfterOperand() const {
    if (Empty()) return false;
    const Token& t = out_.back();
    if (IsName(t)) return !IsStatementWord(last_word_);
    if (t.kind == TokenKind::Integer || t.kind == TokenKind::Real || t.kind == TokenKind::String ||
        t.kind == TokenKind::Date)
      return true;
    return t.kind == TokenKind::Op && t.text == ")";
  }
  // After '.' or the '!' of obj!name: the token before `end`.
  bool AfterDot(size_t end) const {
    if (end == first_) return false;
    const Token& t = out_[end - 1];
    return t.kind == TokenKind::Op && t.text.size() == 1 && (t.text[0] == '.' || t.text[0] == '!');
  }
  bool AfterDot() const { return AfterDot(out_.size()); }
  // Words after which '.5' and '#1/2/2024#' start an operand; member names count too
  // (Debug.Print .5).
  static bool IsStatementWord(TokenKind k) {
    switch (k) {
      case TokenKind::Print:
      case TokenKind::Then:
      case TokenKind::Else:
      case TokenKind::To:
      case TokenKind::Step:
      case TokenKind::Case:
      case TokenKind::Is:
      case TokenKind::And:
      case TokenKind::Or:
      case TokenKind::Not:
      case TokenKind::Mod:
        return true;
      default:
        return false;
    }
  }

  void LexString() {
    int start = col();
    ++pos_;
    const size_t begin = pos_;
    size_t doubled = 0;  // "" pairs, each read as one quote
    for (;;) {
      // The break is not consumed, so the line still ends with its Newline and the error stays
      // within one line.
      if (pos_ >= s_.size() || s_[pos_] == '\r' || s_[pos_] == '\n') {
        Emit(TokenKind::Bad, start).text = "Expected: \"";
        return;
      }
      if (s_[pos_] == '"') {
        if (Peek(1) == '"') {
          ++doubled;
          pos_ += 2;
          continue;
        }
        break;
      }
      ++pos_;
    }
    std::string_view written = s_.substr(begin, pos_ - begin);
    ++pos_;
    // Without doubled quotes the text is a view of the source; only Unquote writes a copy, into
    // the list's arena, which outlives this Lexer.
    Emit(TokenKind::String, start).text = doubled ? Unquote(written, doubled) : written;
  }

  std::string_view Unquote(std::string_view written, size_t doubled) {
    char* p = texts_.Grab(written.size() - doubled);
    std::string_view text(p, written.size() - doubled);
    for (size_t i = 0; i < written.size(); ++i) {
      *p++ = written[i];
      // Inside a finished literal quotes come in pairs, so the second of each is skipped: a""b
      // with doubled = 1 fills exactly the three characters a"b.
      if (written[i] == '"') ++i;
    }
    return text;
  }

  void LexNumber() {
    int start = col();
    size_t begin = pos_;
    bool real = false;
    while (std::isdigit(static_cast<unsigned char>(Peek()))) ++pos_;
    if (Peek() == '.') {
      real = true;
      ++pos_;
      while (std::isdigit(static_cast<unsigned char>(Peek()))) ++pos_;
    }
    if ((Peek() == 'e' || Peek() == 'E' || Peek() == 'd' || Peek() == 'D')) {
      size_t p = pos_ + 1;
      if (p < s_.size() && (s_[p] == '+' || s_[p] == '-')) ++p;
      // An exponent letter without a digit behind it is left alone: "1e" is the number 1 followed
      // by the word e.
      if (p < s_.size() && std::isdigit(static_cast<unsigned char>(s_[p]))) {
        real = true;
        pos_ = p;
        while (std::isdigit(static_cast<unsigned char>(Peek()))) ++pos_;
      }
    }
    std::string digits(s_.substr(begin, pos_ - begin));
    // strtod does not know the exponent letter D: "1.5D3" has to become "1.5e3" to give 1500.
    for (char& ch : digits)
      if (ch == 'd' || ch == 'D') ch = 'e';
    char suffix = TakeSuffix();
    double value = std::strtod(digits.c_str(), nullptr);
    // A whole number above 9.2e18 becomes Real, as it may not fit the 64-bit integer that strtoll
    // returns.
    if (real || suffix == '!' || suffix == '#' || suffix == '@' || value > 9.2e18) {
      Token& t = Emit(TokenKind::Real, start);
      t.real = value;
      t.suffix = suffix;
      return;
    }
    Token& t = Emit(TokenKind::Integer, start);
    t.integer = std::strtoll(digits.c_str(), nullptr, 10);
    t.suffix = suffix;
  }

  char TakeSuffix() {
    char c = Peek();
    if (c == '%' || c == '&' || c == '!' || c == '#' || c == '@') {
      if (c == '&' && (IsIdentChar(Peek(1)))) return 0;  // "1&H" is not a suffix
      ++pos_;
      return c;
    }
    return 0;
  }

  bool LexRadix() {
    int start = col();
    bool hex = Peek(1) == 'H' || Peek(1) == 'h';
    size_t p = pos_ + 2;
    uint64_t value = 0;
    size_t digits = 0;
    bool overflow = false;
    while (p < s_.size()) {
      char ch = static_cast<char>(std::tolower(static_cast<unsigned char>(s_[p])));
      int d = -1;
      if (ch >= '0' && ch <= '9') d = ch - '0';
      if (hex && ch >= 'a' && ch <= 'f') d = ch - 'a' + 10;
      if (d < 0 || (!hex && d > 7)) break;
      // Tested before the multiplication: a hex value above UINT64_MAX >> 4 would lose its top
      // bits when multiplied by 16. The remaining digits are still consumed, so the whole literal
      // gives one Bad token.
      if (value > (UINT64_MAX >> (hex ? 4 : 3))) overflow = true;
      value = value * (hex ? 16u : 8u) + static_cast<uint64_t>(d);
      ++digits;
      ++p;
    }
    if (digits == 0) return false;
    pos_ = p;
    char suffix = TakeSuffix();
    if (overflow) {
      Emit(TokenKind::Bad, start).text = "Overflow";
      return true;
    }
    // The bits are read as signed at the narrowest width allowed: &HFFFF& is 65535, since its
    // suffix rules out 16 bits, and &HFFFFFFFF is -1.
    int64_t n = 0;
    // Without a suffix a literal that fits 16 bits is an Integer, so &HFFFF is -1.
    if (suffix != '&' && value <= 0xFFFF)
      n = static_cast<int16_t>(static_cast<uint16_t>(value));
    else if (value <= 0xFFFFFFFFu)
      n = static_cast<int32_t>(static_cast<uint32_t>(value));
    else
      n = static_cast<int64_t>(value);
    Token& t = Emit(TokenKind::Integer, start);
    t.integer = n;
    // n alone cannot tell the width: &HFFFFFFFF is also -1, but its value is above 0xFFFF, so it
    // gets '&' while &HFFFF gets '%'.
    t.suffix = suffix ? suffix : (n >= -32768 && n <= 32767 && value <= 0xFFFF ? '%' : '&');
    return true;
  }

  bool LexDate() {
    size_t end = pos_ + 1;
    while (end < s_.size() && s_[end] != '#' && s_[end] != '\r' && s_[end] != '\n') ++end;
    // With no second # on the line nothing is consumed, and Next reads the # as an operator, as in
    // "Print #1, x".
    if (end >= s_.size() || s_[end] != '#') return false;
    int start = col();
    Token& t = Emit(TokenKind::Date, start);
    t.text = s_.substr(pos_ + 1, end - pos_ - 1);
    pos_ = end + 1;
    return true;
  }

  void LexIdent() {
    int start = col();
    size_t begin = pos_;
    while (IsIdentChar(Peek())) ++pos_;
    const std::string_view word = s_.substr(begin, pos_ - begin);
    const std::string_view lower = Lower(word);
    const TokenKind keyword = FindKeyword(lower);
    const bool after_dot = AfterDot();
    if (keyword == TokenKind::Rem && !after_dot) {
      SkipToLineEnd();
      return;
    }
    if (keyword == TokenKind::Ident && lower.size() == 5 && lower == "endif" && !after_dot)
      return EmitEndIf(start);
    char suffix = 0;
    char c = Peek();
    // A sign directly before another name character is no suffix: in "rs!name" the ! stays an
    // operator.
    if ((c == '%' || c == '!' || c == '#' || c == '@' || c == '$') && !IsIdentChar(Peek(1))) {
      suffix = c;
      ++pos_;
    } else if (c == '&' && !OperandFollows(pos_ + 1)) {
      // "n& = 1" is a Long suffix, "a& b" a concatenation
      suffix = c;
      ++pos_;
    }
    // Keywords are not recognised after a dot, so `obj.End` stays a member name.
    Token& t = Emit(after_dot ? TokenKind::Ident : keyword, start);
    last_word_ = keyword;
    t.text = word;
    t.lower = lower;
    t.suffix = suffix;
  }

  // The name key of a word: the source itself when it is written in lower case already.
  std::string_view Lower(std::string_view word) {
    unsigned bits = 0;
    bool upper = false;
    for (char c : word) {
      bits |= static_cast<unsigned char>(c);
      upper |= c >= 'A' && c <= 'Z';
    }
    if (bits & 0x80) return texts_.Keep(NameKey(word));
    if (!upper) return word;
    char* p = texts_.Grab(word.size());
    for (size_t i = 0; i < word.size(); ++i)
      p[i] = word[i] >= 'A' && word[i] <= 'Z' ? static_cast<char>(word[i] - 'A' + 'a') : word[i];
    return {p, word.size()};
  }

  // "EndIf" reads as the two words "End If".
  void EmitEndIf(int column) {
    Token& end = Emit(TokenKind::End, column);
    end.text = "End";
    end.lower = "end";
    // The If sits three characters into the word, so EndIf at column 5 gives End at 5 and If at 8.
    Token& if_word = Emit(TokenKind::If, column + 3);
    if_word.text = "If";
    if_word.lower = "if";
    last_word_ = TokenKind::If;
  }

  bool OperandFollows(size_t p) const {
    while (p < s_.size() && (s_[p] == ' ' || s_[p] == '\t')) ++p;
    if (p >= s_.size()) return false;
    char c = s_[p];
    return IsIdentChar(c) || c == '"' || c == '(' || c == '.' || c == '&' || c == '-';
  }

  void LexBracketIdent() {
    int start = col();
    size_t end = s_.find(']', pos_);
    size_t nl = s_.find_first_of("\r\n", pos_);
    // Only the bracket itself is skipped, so the rest of the line is still read.
    if (end == std::string_view::npos || (nl != std::string_view::npos && nl < end)) {
      ++pos_;
      Emit(TokenKind::Bad, start).text = "Invalid character";
      return;
    }
    const std::string_view word = s_.substr(pos_ + 1, end - pos_ - 1);
    pos_ = end + 1;
    Token& t = Emit(TokenKind::Ident, start);
    t.lower = Lower(word);
    last_word_ = FindKeyword(t.lower);
    t.text = word;
    t.suffix = 0;
    t.after_dot = true;  // a bracketed name is never a keyword
  }

  void LexOperator() {
    // Each pair as written, then as it reads.
    static constexpr std::string_view kTwo[][2] = {{"<>", "<>"}, {"<=", "<="}, {">=", ">="},
                                                   {"=<", "<="}, {"=>", ">="}, {"><", "<>"},
                                                   {":=", ":="}};
    int start = col();
    // Pairs go first, or "<=" would come out as two tokens. The characters have to touch: "< ="
    // stays two.
    for (const auto& two : kTwo) {
      if (Peek() == two[0][0] && Peek(1) == two[0][1]) {
        pos_ += 2;
        Emit(TokenKind::Op, start).text = two[1];
        return;
      }
    }
    static constexpr std::string_view kSingles = "+-*/\\^&=<>(),.;#!";
    if (kSingles.find(s_[pos_]) == std::string_view::npos) {
      ++pos_;
      Emit(TokenKind::Bad, start).text = "Invalid character";
      return;
    }
    Emit(TokenKind::Op, start).text = s_.substr(pos_++, 1);
  }

  std::string_view s_;
  CodePart part_;
  size_t pos_ = 0;
  size_t line_begin_ = 0;
  int line_ = 1;
  bool at_line_start_ = true;
  TokenList& out_;
  TextArena& texts_;
  size_t first_;                            // where this text's tokens start in out_
  TokenKind last_word_ = TokenKind::Ident;  // what the last word spells, even as a name
};

}  // namespace

void Lex(std::string_view text, CodePart part, TokenList& out) {
  Lexer(text, part, out).Run();
}

}  // namespace zuv::basic
