#pragma once

#include "Exception.h"

#include <QString>

// A text that is not a whole number in the program's integer syntax.
class EConvertError : public Exception
{
public:
    using Exception::Exception;
};

// The one text-to-integer syntax: leading spaces, then either an optional sign
// and decimal digits within the signed 32-bit range, or a hex prefix ("$", "x",
// "X", "0x", "0X") and up to 32 bits of hex digits taken as a bit pattern.
// Nothing may follow the digits.
int StrToInt(const QString &text);                      // throws EConvertError
int StrToIntDef(const QString &text, int defaultValue); // never throws
