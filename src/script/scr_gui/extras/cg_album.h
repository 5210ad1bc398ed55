#pragma once
// The CG album: pages of the event pictures laid out by the cgalbum element of "config.xml". An
// entry opens once its flag is among the pictures seen; choosing it shows its pictures in turn,
// a left click going on to the next (after the last, the first again), a right click back.
void CgAlbum();
