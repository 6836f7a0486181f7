#ifndef __ZR_DIRTYWORDSCHECK_H__
#define __ZR_DIRTYWORDSCHECK_H__

#include <string>

namespace cocos2d { class CCArray; }

// The forbidden words of "xml/dirtywords.xml": a test and a cleaning of
// player-typed text.
class ZR_DirtyWordsCheck
{
public:
    static ZR_DirtyWordsCheck* getInstance();
    // Frees the instance; the next getInstance reads the word file again.
    static void destroyInstance();

    // Appends every word of the word file to the list.
    void initWords();
    // True when the text holds a non-empty word as a byte substring.
    bool checkDatabuf(const char* text);
    // Replaces every occurrence of every non-empty word by one "*" per byte.
    void replaceDirtys(std::string* text);

private:
    ZR_DirtyWordsCheck();
    ~ZR_DirtyWordsCheck();
    ZR_DirtyWordsCheck(const ZR_DirtyWordsCheck&) = delete;
    ZR_DirtyWordsCheck& operator=(const ZR_DirtyWordsCheck&) = delete;

    static ZR_DirtyWordsCheck* s_pData;
    cocos2d::CCArray* m_words;
};

#endif
