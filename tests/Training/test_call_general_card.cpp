// Card-draw cards filled from the server's kind and value.

#include <gtest/gtest.h>

#include "Game/Training/ZR_CallGeneralData.h"

namespace test_call_general_card {

namespace {

TEST(CallGeneralCard, NewCardIsEmpty)
{
    sCallGeneralCard card;
    EXPECT_EQ(kCardTypeNone, card.getType());
    EXPECT_EQ(0u, card.getID());
    EXPECT_EQ(0u, card.getNum());
    EXPECT_EQ(0, card.getPos());
    EXPECT_FALSE(card.getIsTaked());
}

// Kinds 1 and 2 carry a template id and give one piece. Kinds 3 to 5 carry an amount and imply the
// item, so kind 3 with 500 becomes 500 of 21101. The 70000 also shows that the amount is not cut
// to 16 bits.
TEST(CallGeneralCard, KindAndValueFillTheCard)
{
    struct Case
    {
        int kind;
        unsigned int value;
        vqCardType type;
        unsigned int id;
        unsigned int num;
    };
    const Case cases[] = {
        {1, 10001, kCardTypeGeneral, 10001, 1},
        {2, 11002, kCardTypeItem, 11002, 1},
        {3, 500, kCardTypeItem, 21101, 500},
        {4, 70000, kCardTypeItem, 21100, 70000},
        {5, 30, kCardTypeItem, 21102, 30},
        // other kinds leave the card as it was
        {0, 9, kCardTypeGeneral, 7, 8},
        {6, 9, kCardTypeGeneral, 7, 8},
        {255, 9, kCardTypeGeneral, 7, 8},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        sCallGeneralCard card;
        // Filled beforehand with values unlike a new card's, so a card left alone can be told from
        // one that was reset.
        card.setType(kCardTypeGeneral);
        card.setID(7);
        card.setNum(8);
        card.setPos(4);
        ZR_CallGeneralData::convertDataToCard(&card, (vqCardType)c.kind, c.value);
        EXPECT_EQ(c.type, card.getType());
        EXPECT_EQ(c.id, card.getID());
        EXPECT_EQ(c.num, card.getNum());
        EXPECT_EQ(4, card.getPos());
    }
    // A null card must be tolerated; returning without a crash is the whole check.
    ZR_CallGeneralData::convertDataToCard(nullptr, kCardTypeGeneral, 1);
}

}  // namespace

}  // namespace test_call_general_card
