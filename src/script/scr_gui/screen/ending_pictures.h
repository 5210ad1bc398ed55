#pragma once
// The ending pictures "ed01" to "edNN" of "config.xml", each faded in over the whole screen, held
// and faded out; after the last the music fades out over four seconds.
void ShowEndingPictures();
