/*
 * Reads the form text by recursive descent, with one position and one line counter moving forward
 * through it. ParseForm reads a single root object and then insists that nothing but blanks and
 * comments follows. An object's properties and nested objects may be mixed in any order, and the
 * first character of a value decides its kind. A mismatch throws from Fail, so the caller gets a
 * whole tree or none.
 */
#include "platform/FormFile.h"

#include <cctype>

namespace {

class Parser {
public:
    explicit Parser(const String& text) : s_(text) {}

    FormObject Object() {
        SkipSpace();
        FormObject obj;
        // Taken after the blanks are skipped, so it is the line of the word "object" itself.
        obj.line = line_;
        Expect("object");
        obj.name = Identifier();
        SkipSpace();
        // "object Panel1: TPanel" gives a name and a class; "object TPanel" gives the class alone
        // and leaves the name empty.
        if (Peek() == ':') {
            ++pos_;
            obj.className = Identifier();
        } else {
            obj.className = obj.name;
            obj.name.clear();
        }
        for (;;) {
            SkipSpace();
            // Only peeked at, because Property and the nested Object read the word again
            // themselves. Whole words are compared, so a property called "endless" does not close
            // the object.
            String word = PeekWord();
            if (word == "end") {
                Identifier();
                return obj;
            }
            if (word == "object") {
                obj.children.push_back(Object());
                continue;
            }
            if (word.empty()) Fail("property, object or end expected");
            obj.properties.push_back(Property());
        }
    }

    void End() {
        SkipSpace();
        if (pos_ != s_.size()) Fail("text after the last end");
    }

private:
    FormProperty Property() {
        String name = DottedName();
        SkipSpace();
        if (Peek() != '=') Fail("'=' expected after " + name);
        ++pos_;
        return {name, Value()};
    }

    FormValue Value() {
        SkipSpace();
        FormValue v;
        char c = Peek();
        if (c == '\'' || c == '#') {
            v.kind = FormValue::Kind::Text;
            v.text = StringLiteral();
        } else if (c == '-' || c == '+' || std::isdigit(static_cast<unsigned char>(c))) {
            v.kind = FormValue::Kind::Integer;
            v.integer = Integer();
        } else if (c == '[') {
            ++pos_;
            v.kind = FormValue::Kind::Set;
            for (;;) {
                SkipSpace();
                if (Peek() == ']') {
                    ++pos_;
                    break;
                }
                v.items.push_back(Identifier());
                SkipSpace();
                // The comma is optional: [a, b], [a b] and [a, b,] give the same two items.
                if (Peek() == ',') ++pos_;
            }
        } else if (c == '(') {
            ++pos_;
            v.kind = FormValue::Kind::List;
            for (;;) {
                SkipSpace();
                if (Peek() == ')') {
                    ++pos_;
                    break;
                }
                // Only pieces that touch are joined, so ('a' 'b') holds two strings and
                // ('a'#10'b') holds one.
                v.items.push_back(StringLiteral());
            }
        } else if (c == '<') {
            ++pos_;
            v.kind = FormValue::Kind::Collection;
            for (;;) {
                SkipSpace();
                if (Peek() == '>') {
                    ++pos_;
                    break;
                }
                Expect("item");
                std::vector<FormProperty> record;
                for (;;) {
                    SkipSpace();
                    // This "end" closes the item, not the object around it. Item properties go
                    // through Property, so their values may be collections too.
                    if (PeekWord() == "end") {
                        Identifier();
                        break;
                    }
                    record.push_back(Property());
                }
                v.records.push_back(std::move(record));
            }
        } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            v.kind = FormValue::Kind::Ident;
            v.text = DottedName();
        } else {
            Fail("value expected");
        }
        return v;
    }

    // 'text' pieces and #code characters, joined: 'a'#13#10'b', with '' for a quote.
    String StringLiteral() {
        String out;
        bool any = false;
        for (;;) {
            char c = Peek();
            if (c == '\'') {
                ++pos_;
                for (;;) {
                    if (pos_ >= s_.size() || s_[pos_] == '\n') Fail("unterminated string");
                    if (s_[pos_] == '\'') {
                        // A doubled quote stands for one: 'it''s' gives it's. A single quote
                        // closes the piece.
                        if (pos_ + 1 < s_.size() && s_[pos_ + 1] == '\'') {
                            out += '\'';
                            pos_ += 2;
                            continue;
                        }
                        ++pos_;
                        break;
                    }
                    out += s_[pos_++];
                }
                any = true;
            } else if (c == '#') {
                ++pos_;
                std::int64_t code = 0;
                if (!std::isdigit(static_cast<unsigned char>(Peek()))) Fail("character code expected");
                while (std::isdigit(static_cast<unsigned char>(Peek())))
                    code = code * 10 + (s_[pos_++] - '0');
                // Each code becomes one byte, so #255 is the highest accepted.
                if (code > 255) Fail("character code above 255");
                out += static_cast<char>(code);
                any = true;
            } else {
                break;
            }
        }
        // An empty piece counts as well: '' is a valid empty string, while no piece at all is an
        // error.
        if (!any) Fail("string expected");
        return out;
    }

    std::int64_t Integer() {
        bool negative = false;
        if (Peek() == '-' || Peek() == '+') negative = s_[pos_++] == '-';
        if (!std::isdigit(static_cast<unsigned char>(Peek()))) Fail("digit expected");
        std::int64_t v = 0;
        while (std::isdigit(static_cast<unsigned char>(Peek()))) {
            v = v * 10 + (s_[pos_++] - '0');
            // Checked after each digit, so v is at most 2^40 before the next one and ten times
            // that still fits 64 bits.
            if (v > (std::int64_t(1) << 40)) Fail("number too large");
        }
        return negative ? -v : v;
    }

    String DottedName() {
        String name = Identifier();
        // The dot must touch the name before it, so Font.Name becomes one key.
        while (Peek() == '.') {
            ++pos_;
            name += '.';
            name += Identifier();
        }
        return name;
    }

    String Identifier() {
        SkipSpace();
        std::size_t start = pos_;
        while (pos_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '_'))
            ++pos_;
        if (start == pos_) Fail("name expected");
        return s_.substr(start, pos_ - start);
    }

    String PeekWord() {
        // Skips no blanks, so callers run SkipSpace first. The result is empty at the end of the
        // text or at a character that cannot be part of a word.
        std::size_t p = pos_;
        while (p < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[p])) || s_[p] == '_')) ++p;
        return s_.substr(pos_, p - pos_);
    }

    void Expect(const String& word) {
        if (Identifier() != word) Fail("'" + word + "' expected");
    }

    // The zero at the end of the text lets callers test the next character without a bounds check.
    char Peek() const { return pos_ < s_.size() ? s_[pos_] : '\0'; }

    void SkipSpace() {
        while (pos_ < s_.size()) {
            char c = s_[pos_];
            if (c == '\n') {
                // The one place where lines are counted. That is enough because no other reader
                // passes a line break: string literals refuse it, and a comment stops just before
                // it.
                ++line_;
                ++pos_;
            } else if (c == ' ' || c == '\t' || c == '\r') {
                ++pos_;
            } else if (c == '/' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '/') {
                while (pos_ < s_.size() && s_[pos_] != '\n') ++pos_;
            } else {
                break;
            }
        }
    }

    [[noreturn]] void Fail(const String& what) {
        // Names the line where reading stopped, which can lie below the last item read when blank
        // lines were skipped.
        throw EFormError("form file, line " + std::to_string(line_) + ": " + what);
    }

    // Only a reference, so the text must outlive the parser.
    const String& s_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

} // namespace

FormObject ParseForm(const String& text) {
    Parser p(text);
    FormObject root = p.Object();
    p.End();
    return root;
}
