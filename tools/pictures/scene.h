// The table scenes of the picture library: the rooms with their two (or, for
// the four-player tables, three) opponents, the neutral table, and the
// patches for the opponents' hands with 0 to 3 cards left.
#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>

#include "art.h"

namespace scene {

// Room sizes as the table knows them: 1 small, 0 medium, 2 large.
struct TableGeometry {
  int roomSize;
  int width, height;            // the table area
  QRect leftPerson, rightPerson, topPerson;
  QRect leftHand[4], rightHand[4], topHand[4];  // by cards left 0..3
  QRect piles[4];               // trick piles: seat 0, seat 1, top seat, seat 2
  QRect topBubble;              // the far seat's wide speech bubble
};
const TableGeometry& Geometry(int roomSize);

// Room characters by background index: 0 leisure, 1 gamblers' den,
// 2 adventure, 3 club, 4 crypt, 5 classroom.
inline constexpr int kRoomCount = 6;

// A whole table-area picture. `playing`: the opponents hold their cards;
// `evening`: the second variant of the room; `fourPlayers`: a third
// opponent sits at the far side of the table.
QImage RoomScene(int room, int roomSize, bool playing, bool evening, bool fourPlayers);
// The table alone, without a room around it and without persons.
QImage NeutralTable(int roomSize);
// The patch of one opponent's hand holding `cards` cards (0..3), cut from
// the table at the hand's place. seat: 0 left, 1 right, 2 top. Teacher:
// the classroom's left opponent.
QImage HandPatch(int seat, int cards, int roomSize, bool teacher);
// A trick pile patch (pile 0..3 as in TableGeometry::piles).
QImage PilePatch(int pile, int roomSize);

// What the character clips need to match the scenes exactly.
// The look of an opponent (seat 0 left, 1 right, 2 top) in a room.
art::PersonLook PersonOf(int room, int seat);
// Where a seat's hand holds its cards (the same with 0 to 3 cards left).
QRect HandGrip(int seat, int roomSize);
// The hand of a seat holding `cards` cards, as the scenes draw it.
void DrawHeldCards(QPainter& p, const QRect& grip, int seat, int cards, bool teacher);
// The colours of the card backs the persons hold.
QColor CardBackColor();
QColor CardAccentColor();
QColor HandSkin(bool teacher);

}  // namespace scene
