#pragma once
// The stream control of Ogg Vorbis data, decoded through libvorbisfile into 16-bit PCM.
#include "sound/stream/stream_control.h"

// A new control with one reference over the reader, whose reference passes to the control.
IStreamControl* CreateOggStreamControl(IStreamReader* reader);
