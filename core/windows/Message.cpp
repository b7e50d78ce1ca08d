/*
 * Stores what it is given: the name is moved in, and the data pointer is not freed with the
 * message.
 */
#include "core/windows/Message.h"

#include <utility>

TMessage::TMessage(int32_t type, TString name, void* data) : mType(type), mName(std::move(name)), mData(data) {}

TClassId TMessage::ClassId() { return ClassIdOf(&TMessage::ClassId); }
