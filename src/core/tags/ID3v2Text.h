#pragma once
// Text between TagLib and Qt, and the frames the writers create.

#include <taglib/tstring.h>

#include <QString>

// TagLib keeps text as UTF-16 code units, as QString does: copied unit by unit.
QString FromTagLib(const TagLib::String& text);
TagLib::String ToTagLib(const QString& text);

// ISO-8859-1 when every character of `text` fits, UTF-16 otherwise.
TagLib::String::Type EncodingFor(const QString& text);

// A new COMM or USLT frame holding `text` with language "XXX" and no description.
template <typename DescribedFrame>
DescribedFrame* NewDescribedFrame(const QString& text)
{
    auto* frame = new DescribedFrame(EncodingFor(text));
    frame->setLanguage("XXX");
    frame->setText(ToTagLib(text));
    return frame;
}
