/*
 * Parses name and directory format texts for the engine tests. Each parse gets its own throwaway
 * notifier and reports a failed parse against the current test, together with the text.
 */
#pragma once
// Parsed formats for the engine tests; a text that does not parse fails the test.

#include "fixtures/QtPrinters.h"
#include "fixtures/RecordingNotifier.h"
#include "format/CDirFormatParse.h"
#include "format/CFormatParse.h"
#include "format/cfid3lib.h"

#include <gtest/gtest.h>

// gtest finds this overload to print a FieldValue as its token and value in failure output.
inline void PrintTo(const FieldValue& field, std::ostream* os)
{
    *os << '{' << field.token << ", ";
    PrintTo(field.value, os);
    *os << '}';
}

inline CParsedFormat NameFormat(const QString& text)
{
    RecordingNotifier notifier;
    CFormatParse parse(text, notifier);
    // EXPECT rather than ASSERT lets the helper still return whatever the parser produced.
    EXPECT_TRUE(parse.Parse()) << text.toStdString();
    return parse.format;
}

inline CParsedDirFormat DirFormat(const QString& text)
{
    RecordingNotifier notifier;
    CDirFormatParse parse(text, notifier);
    EXPECT_TRUE(parse.Parse()) << text.toStdString();
    return parse.format;
}
