#ifndef __ZR_BATTLE_RUN_H__
#define __ZR_BATTLE_RUN_H__

#include <string>
#include <vector>

// The off-screen replay of a fight record file: the file (hex text, "#" to the
// end of a line is a comment) is decoded and its battle scene pushed over an
// empty scene; the frames are driven at a fixed 1/60 s, one PNG is written
// every N frames (DIR/battle-NNNN.png) and one of the result window, and the
// applied actions go to DIR/actions.txt; only the frames pictured are drawn.
// Exit status 0 when the fight reached its result window.
class BattleRun
{
public:
    BattleRun(const std::string& file, const std::string& folder, int every, int kind);

    // Runs after the application has launched; returns the exit status.
    int run();

    // The bytes of a hex text with comments; false when a character is not hex.
    static bool parseHex(const std::string& text, std::vector<unsigned char>& bytes);

private:
    bool writePicture(const std::string& path);

    std::string m_file;
    std::string m_folder;
    int m_every;
    int m_kind;
};

#endif
