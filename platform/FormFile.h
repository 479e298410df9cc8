// The text form files that hold each window's layout: a tree of objects with typed property values.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/SysUtils.h"

class EFormError : public Exception {
public:
    using Exception::Exception;
};

struct FormValue;
using FormProperty = std::pair<String, FormValue>;

struct FormValue {
    enum class Kind { Integer, Text, Ident, Set, List, Collection };
    Kind kind = Kind::Integer;
    std::int64_t integer = 0;
    String text;                                    // Text (a quoted string), Ident
    std::vector<String> items;                      // Set: identifiers; List: strings
    std::vector<std::vector<FormProperty>> records; // Collection: one property list per item

    bool IsTrue() const { return kind == Kind::Ident && (text == "True" || text == "true"); }
};

struct FormObject {
    String name;
    String className;
    int line = 0;
    std::vector<FormProperty> properties;
    std::vector<FormObject> children;
};

// Parses one form file. Raises EFormError naming the line on any syntax error.
FormObject ParseForm(const String& text);
