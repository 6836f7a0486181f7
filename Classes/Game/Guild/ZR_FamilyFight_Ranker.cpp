/*
 * Decodes guild ranking records from a reply buffer into autoreleased objects. The list reader
 * takes a count and then builds one record at a time from the same buffer, so the order of the
 * reads is the layout of the message.
 */
#include "ZR_FamilyFight_Ranker.h"

#include "SerBuffer.h"
#include "cocoa/CCArray.h"

USING_NS_CC;

ZR_FamilyFight_Ranker* ZR_FamilyFight_Ranker::create(SerBuffer* buffer)
{
    if (!buffer)
        return nullptr;
    unsigned int familyId = 0, rank = 0;
    unsigned short serverId = 0, level = 0;
    if (!buffer->ReadUINT32(&familyId) || !buffer->ReadUINT16(&serverId) || !buffer->ReadUINT16(&level) ||
        !buffer->ReadUINT32(&rank))
        return nullptr;
    std::string familyName, ownerName;
    // An empty name is a 0 count; a name cut short ends the record.
    const bool shortBefore = buffer->ReadCutShort();
    buffer->ReadString(familyName);
    buffer->ReadString(ownerName);
    if (buffer->ReadCutShort() && !shortBefore)
        return nullptr;
    ZR_FamilyFight_Ranker* record = new ZR_FamilyFight_Ranker();
    record->setFamilyID(familyId);
    record->setServerID(serverId);
    record->setLevel(level);
    record->setRank(rank);
    record->setFamilyName(familyName.c_str());
    record->setOwnerName(ownerName.c_str());
    record->autorelease();
    return record;
}

unsigned int ZR_FamilyFight_Ranker::readList(SerBuffer* buffer, CCArray* list, unsigned short* count)
{
    unsigned short wanted = 0;
    if (!buffer || !buffer->ReadUINT16(&wanted))
        wanted = 0;
    if (count)
        *count = wanted;
    unsigned int read = 0;
    // With a null list no record is read, though the count is still reported.
    for (; read < wanted && list; ++read)
    {
        ZR_FamilyFight_Ranker* record = create(buffer);
        if (!record)
            break;
        // Inserting at 0 turns records A, B, C into C, B, A; the array's own reference keeps them
        // after the autorelease.
        list->insertObject(record, 0);
    }
    return read;
}
