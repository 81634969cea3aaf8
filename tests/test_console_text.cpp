// The console encodings: every text of the catalogue has bytes in both code
// pages, the Russian letters land on their code-page bytes, Latin look-alikes stay
// Latin, UTF-8 passes unchanged and anything else is refused.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>

#include "app/console_text.h"
#include "app/texts.h"

namespace {

TEST(ConsoleText, EveryCatalogueTextConvertsInBothCodePages) {
    for (std::size_t i = 0; i < text_count; ++i) {
        const std::string_view text = utf8(static_cast<T>(i));
        for (const ConsoleEncoding encoding : {ConsoleEncoding::cp866, ConsoleEncoding::cp1251}) {
            std::string bytes;
            ASSERT_NO_THROW(bytes = to_console_encoding(text, encoding)) << "text " << i;
            // One byte per character; ASCII bytes where the text has them.
            std::size_t characters = 0;
            for (const char c : text) characters += (static_cast<unsigned char>(c) & 0xC0u) != 0x80u;
            EXPECT_EQ(bytes.size(), characters) << "text " << i;
        }
        EXPECT_EQ(to_console_encoding(text, ConsoleEncoding::utf8), text) << "text " << i;
    }
}

struct Bytes {
    std::string_view utf8_text;
    std::string_view cp866;
    std::string_view cp1251;
};

TEST(ConsoleText, LettersTakeTheirCodePageBytes) {
    const Bytes cases[] = {
        // UTF-8          CP866                  CP1251
        {"Ё",             "\xF0",                "\xA8"},
        {"ё",             "\xF1",                "\xB8"},
        {"А",             "\x80",                "\xC0"},
        {"Я",             "\x9F",                "\xDF"},
        {"а",             "\xA0",                "\xE0"},
        {"п",             "\xAF",                "\xEF"},
        {"р",             "\xE0",                "\xF0"},
        {"я",             "\xEF",                "\xFF"},
        {"КПД, %\t= ",    "\x8A\x8F\x84, %\t= ", "\xCA\xCF\xC4, %\t= "},
        // the fourth letter is a Latin c
        {"Расcчитать",    "\x90\xA0\xE1" "c" "\xE7\xA8\xE2\xA0\xE2\xEC",
                          "\xD0\xE0\xF1" "c" "\xF7\xE8\xF2\xE0\xF2\xFC"},
    };
    for (const Bytes& c : cases) {
        EXPECT_EQ(to_console_encoding(c.utf8_text, ConsoleEncoding::cp866), c.cp866) << c.utf8_text;
        EXPECT_EQ(to_console_encoding(c.utf8_text, ConsoleEncoding::cp1251), c.cp1251) << c.utf8_text;
    }
}

TEST(ConsoleText, LatinCInTheMethodMenuStaysLatin) {
    const std::string_view menu = utf8(T::method_1);
    const std::size_t at = menu.find("Рас");
    ASSERT_NE(at, std::string_view::npos);
    const std::string_view word = menu.substr(at, std::string_view("Расcчитать").size());
    ASSERT_EQ(word, "Расcчитать");
    for (const ConsoleEncoding encoding : {ConsoleEncoding::cp866, ConsoleEncoding::cp1251}) {
        EXPECT_EQ(to_console_encoding(word, encoding)[3], 'c');
    }
}

TEST(ConsoleText, RefusesWhatTheCodePagesCannotShow) {
    const std::string_view refused[] = {
        "\xC2\xB5",          // µ, not in the table
        "\xE2\x80\x94",      // em dash
        "\xD0",              // truncated sequence
        "\xD0\x41",          // lead byte without continuation
        "\x90",              // stray continuation byte
        "\xC0\x80",          // overlong NUL
        "\xE0\x80\xB0",      // overlong '0'
        "\xED\xA0\x80",      // surrogate
        "\xF5\x80\x80\x80",  // beyond U+10FFFF
        "\xFF",
    };
    for (const std::string_view text : refused) {
        EXPECT_THROW(to_console_encoding(text, ConsoleEncoding::cp866), std::invalid_argument);
        EXPECT_THROW(to_console_encoding(text, ConsoleEncoding::cp1251), std::invalid_argument);
    }
    // UTF-8 keeps a well-formed character it does not need to know, and refuses
    // malformed bytes all the same.
    EXPECT_EQ(to_console_encoding("\xC2\xB5", ConsoleEncoding::utf8), "\xC2\xB5");
    EXPECT_THROW(to_console_encoding("\xD0", ConsoleEncoding::utf8), std::invalid_argument);
}

}  // namespace
