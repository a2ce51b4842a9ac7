#include "tags/ID3v2FrameFactory.h"

#include <utility>

using TagLib::ByteVector;

namespace {

// ID3v2.2 ids whose ID3v2.3 form TagLib does not give: it maps the first
// three to ID3v2.4 frames, drops the next six, and maps TXT (lyricist) to
// TOLY (original lyricist).
constexpr std::pair<const char*, const char*> kV22ToV23[] = {
    {"TYE", "TYER"}, {"TOR", "TORY"}, {"IPL", "IPLS"}, {"TRD", "TRDA"}, {"TDA", "TDAT"},
    {"TIM", "TIME"}, {"TSI", "TSIZ"}, {"EQU", "EQUA"}, {"RVA", "RVAD"}, {"TXT", "TEXT"},
};

}  // namespace

const ID3v2FrameFactory& ID3v2FrameFactory::Instance()
{
    static const ID3v2FrameFactory factory;
    return factory;
}

bool ID3v2FrameFactory::updateFrame(ID3v2FrameAccess::Header* header) const
{
    const ByteVector id = header->frameID();
    switch (header->version()) {
    case 2: {
        bool mapped = false;
        for (const auto& [v22, v23] : kV22ToV23) {
            if (id == v22) {
                header->setFrameID(v23);
                mapped = true;
                break;
            }
        }
        if (!mapped && !FrameFactory::updateFrame(header))
            return false;
        break;
    }
    case 3:
        break;  // ID3v2.3 frames stay as they are
    default:
        if (!FrameFactory::updateFrame(header))
            return false;
        break;
    }
    if (header->frameID() == "TCON")
        header->setFrameID(ByteVector(kGenreFrameId, 4));
    return true;
}
