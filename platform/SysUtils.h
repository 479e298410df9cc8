// System helpers of the class library: exceptions, number conversions, file names.
#pragma once

#include <cstdint>
#include <exception>
#include <string>

using String = std::string;

// Base of every error the class library raises. The message is what the error box shows.
class Exception : public std::exception {
public:
    explicit Exception(String message) : message_(std::move(message)) {}
    const String& Message() const { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    String message_;
};

class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// Decimal or hexadecimal text to a signed 32-bit number: optional leading blanks, then either an
// optional sign and decimal digits within range, or one of "$", "x", "X", "0x", "0X" and one to eight
// hexadecimal digits; nothing may follow. Anything else raises EConvertError.
int StrToInt(const String& text);

// The text with the letters a to z in capitals; every other byte stays, whatever the locale.
String UpperCase(const String& text);

// Decimal text, with a minus sign for negative values.
String IntToStr(std::int64_t value);

// Host paths: the executable's folder, the music file. Whether the absolute path, of any length, names a
// file (not a folder); a relative path names none.
bool FileExists(const String& path);
// Drive and folder of a path, with the final separator; empty when there is none.
String ExtractFilePath(const String& path);
