#pragma once

#include <cstddef>
#include <cstdint>

// The byte code of glyph outlines and vector shapes: each command is an
// opcode byte followed by its operands; 16-bit operands are signed
// little-endian, in 1/128 units.
enum EOutlineOp : uint8_t {
    kOutlineNewGroup = 1,     // style numbers count from the styles defined so far
    kOutlineFirstStyle = 2,   // style byte: first fill style of the following edges
    kOutlineSecondStyle = 3,  // style byte: second fill style
    kOutlineMoveTo = 4,       // x, y
    kOutlineLineTo = 5,       // x, y
    kOutlineCurveTo = 6,      // control x, y, end x, y: a quadratic curve
    kOutlineDefineStyle = 7,  // red, green, blue bytes: the next fill style
    kOutlineEnd = 8,
};

// Bytes taken by the command with that opcode, operands included; 0 for a
// byte that is no opcode.
int OutlineCommandSize(uint8_t opcode);

// Bytes of the stream at `bytes` up to and including its end command, when
// every command lies within the `available` bytes and has a known opcode;
// 0 when the stream is malformed.
size_t MeasureOutline(const uint8_t* bytes, size_t available);
