#pragma once
// The frame factory the tag engine parses with. It keeps every frame in the
// form of the tag's own version, so that a tag is written back as it was read:
//
// - ID3v2.3 frames keep their ids: TYER stays TYER (TagLib would turn it into
//   TDRC), and EQUA, RVAD, TDAT, TIME, TRDA, TSIZ are kept instead of being
//   marked for dropping on render.
// - ID3v2.2 ids become their ID3v2.3 equivalents, since a v2.2 tag is written
//   back as v2.3 (TYE becomes TYER, not TDRC).
// - TCON is parsed under the id kGenreFrameId, which keeps the genre text
//   exactly as stored: TagLib would read "(17)" as "17" and "(17)Rock" as
//   "Rock". ID3v2Document renders such frames as TCON again.

#include <taglib/id3v2frame.h>
#include <taglib/id3v2framefactory.h>

// TagLib keeps a frame's header for its friends Tag and FrameFactory; the
// engine renders frames itself and so reaches the header through this
// subclass (never instantiated).
struct ID3v2FrameAccess : TagLib::ID3v2::Frame {
    using Header = TagLib::ID3v2::Frame::Header;
    static Header* HeaderOf(const TagLib::ID3v2::Frame& frame) { return (frame.*(&ID3v2FrameAccess::header))(); }
};

class ID3v2FrameFactory : public TagLib::ID3v2::FrameFactory {
public:
    // The id that TCON frames carry while parsed. Not a valid frame id, so no
    // frame of a file can carry it.
    static constexpr char kGenreFrameId[] = "TCO+";

    static const ID3v2FrameFactory& Instance();

protected:
    bool updateFrame(ID3v2FrameAccess::Header* header) const override;
};
