// StrToInt and StrToIntDef agree with an independent reading of the integer
// syntax on any text, and StrToInt's error quotes the whole text.
#include "FuzzCheck.h"
#include "ReferenceInteger.h"
#include "StrToInt.h"

#include <QString>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The first byte picks how the rest becomes text: UTF-8 reaches any
    // character cheaply, raw UTF-16 reaches every code unit.
    QString text;
    if (size > 0 && (data[0] & 1)) {
        text = FuzzCheck::utf16Text(data + 1, size - 1);
    } else if (size > 0) {
        text = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    }

    const std::optional<std::int32_t> expected = ReferenceInteger::parse(
        std::u16string_view(reinterpret_cast<const char16_t *>(text.utf16()), size_t(text.size())));

    std::optional<int> got;
    try {
        got = StrToInt(text);
    } catch (const EConvertError &e) {
        const QString message =
            QLatin1Char('\'') + text + QStringLiteral("' is not a valid integer value");
        FUZZ_CHECK(e.message() == message, FuzzCheck::show(e.message()));
    }
    FUZZ_CHECK(got == expected,
               QStringLiteral("StrToInt(\"%1\") = %2, expected %3")
                   .arg(FuzzCheck::show(text))
                   .arg(got ? QString::number(*got) : QStringLiteral("error"))
                   .arg(expected ? QString::number(*expected) : QStringLiteral("error")));

    // Two different defaults tell a converted value from a default.
    for (const int fallback : {-1, 4711}) {
        const int def = StrToIntDef(text, fallback);
        FUZZ_CHECK(def == expected.value_or(fallback),
                   QStringLiteral("StrToIntDef(\"%1\", %2) = %3")
                       .arg(FuzzCheck::show(text))
                       .arg(fallback)
                       .arg(def));
    }
    return 0;
}
