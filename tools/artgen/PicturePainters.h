#pragma once
// Every picture painter. Each paints in the units in which its picture is shown on the 800 x 600
// canvas (y down inside Cairo), so that stretching on screen undoes the stretch in the file.
#include "tools/artgen/Paint.h"

#include <string>

// Scenery (PictureScenery.cpp).
void PaintDaySky(cairo_t* cr, double w, double h);
void PaintNightSky(cairo_t* cr, double w, double h);
void PaintYard(cairo_t* cr, double w, double h);
void PaintHillsStrip(cairo_t* cr, double w, double h);
void PaintSun(cairo_t* cr, double w, double h);
void PaintMoon(cairo_t* cr, double w, double h);
void PaintStar(cairo_t* cr, double w, double h);
void PaintBirdsTitle(cairo_t* cr, double w, double h);
void PaintZombie(cairo_t* cr, double w, double h);
void PaintDialog(cairo_t* cr, double w, double h);
void PaintIcon(cairo_t* cr, double w, double h);

// Props (PictureProps.cpp).
void PaintBarrel(cairo_t* cr, double w, double h);
void PaintSmoke(cairo_t* cr, double w, double h, int frame);   // frame 0..2
void PaintFlames(cairo_t* cr, double w, double h, int frame);  // frame 0..3
void PaintBoombox(cairo_t* cr, double w, double h, int pulse); // pulse 0..2
void PaintLitter(cairo_t* cr, double w, double h);
void PaintMatch(cairo_t* cr, double w, double h);
void PaintCar(cairo_t* cr, double w, double h, double tiltDegrees);  // positive: nose up
void PaintTumbleweed(cairo_t* cr, double w, double h);

// The road's wheel-contact line in the hills strip: canvas height at strip position x.
double RoadSurfaceHeight(double stripX);

// Lettering (PictureText.cpp).
void PaintFont(cairo_t* cr, double w, double h);
void PaintBubble(cairo_t* cr, double w, double h, bool tailRight);
void PaintRemark(cairo_t* cr, double w, double h, const std::string& text);
void PaintCredit(cairo_t* cr, double w, double h, const std::string& word);
void PaintSmileyCredit(cairo_t* cr, double w, double h);
void PaintInfoCard(cairo_t* cr, double w, double h);
void PaintDemoDieCard(cairo_t* cr, double w, double h);
void PaintGreetingsCard(cairo_t* cr, double w, double h);
