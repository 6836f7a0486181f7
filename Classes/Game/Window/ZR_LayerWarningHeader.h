#ifndef __ZR_LAYERWARNINGHEADER_H__
#define __ZR_LAYERWARNINGHEADER_H__

#include <string>
#include <vector>

#include "layers_scenes_transitions_nodes/CCLayer.h"

// One stretch of a broadcast template: plain text, then at most one
// placeholder for the next parameter.
struct ZR_HeadTemplatePiece
{
    std::string run;
    bool placeholder;
    char colour; // the letter after "[": 'r' orange, 's' the strip's colour, other: the parameter's own
    ZR_HeadTemplatePiece() : placeholder(false), colour(0) {}
};

// The broadcast header strip. For now: its template table
// "xml/head_notice_message.xml" and the reading of a template.
class ZR_LayerWarningHeader : public cocos2d::CCLayer
{
public:
    // The template text of `id`, or "" when the table has none.
    static std::string getMessageByID(short id);

    // Cuts a template at its placeholders ("[", a colour letter, one more
    // character). A "[" near the end takes only the characters that are there.
    static std::vector<ZR_HeadTemplatePiece> splitMessageTemplate(const std::string& text);
};

#endif
