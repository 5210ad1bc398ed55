#pragma once
// The maker's logo "brand" before the first title: faded in, held five seconds, faded out. A
// click ends a fade at once; input ends the hold.
void ShowBrandLogo();
