#ifndef __ZR_CHAPTERMANAGER_H__
#define __ZR_CHAPTERMANAGER_H__

#include <map>

#include "cocoa/CCObject.h"

namespace cocos2d { class CCArray; }
class ZR_ChapterData;

// The campaign: the chapters of the normal tier and, loaded when first asked
// for, the dungeons of each chapter.
class ZR_ChapterManager : public cocos2d::CCObject
{
public:
    // The singleton, made on first use; making it reads the chapter list.
    static ZR_ChapterManager* getInstance();
    // Destroys the singleton if there is one.
    static void destroyInstance();

    // Reads "xml/chapter/chapterlist.xml" into the chapter array; false when
    // the file cannot be read (the array stays as it was).
    bool initChapterTemplete();
    // The chapters in table order.
    cocos2d::CCArray* getChaperArray() { return m_pChapterArray; }
    // The first chapter with that id, or null.
    ZR_ChapterData* getChapterDataByID(unsigned short chapterId);

    // Loads "xml/chapter/chapter_<id>.xml" once; true when the chapter's
    // dungeons are held, false when the file cannot be read.
    bool initDungeonsByChapterID(unsigned short chapterId);
    // The chapter's ZR_DungeonData records in table order, loaded on first
    // request; null when they cannot be loaded.
    cocos2d::CCArray* getDungeonArrayByChapterID(unsigned short chapterId);

protected:
    ZR_ChapterManager();
    virtual ~ZR_ChapterManager();

private:
    cocos2d::CCArray* m_pChapterArray;
    std::map<unsigned short, cocos2d::CCArray*> m_dungeonMap;

    static ZR_ChapterManager* s_pInstance;
};

#endif
