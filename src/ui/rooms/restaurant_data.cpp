// The restaurant's drinks and meals. The texts are kept in the Mac Roman
// encoding of the program's data and converted once at start-up
// (ConvertRestaurantNames). Prices in cents, kcal, ml.
#include "ui/rooms/stakes.h"

namespace ui {

// The position in this array is what identifies a drink: ShowRestaurant adds the names to its list
// in this order and uses the selected position as the index back into the array. The array is
// built on the first call and lives until the program ends. The reference is not const, so a
// change made through it is seen by each later caller.
std::array<RestaurantItem, kDrinkCount>& RestaurantDrinks() {
  // Entry 0 stands for no drink and has to stay first, because ShowRestaurant buys only from
  // positions above 0. The fields run name, price, kcal, ml, recipe: Milch costs 200 cents, shown
  // as 2.00, and brings 335 kcal and 500 ml. More entries than kDrinkCount do not compile; with
  // fewer, the array is filled up with value-initialised entries that the list would then offer
  // too.
  static std::array<RestaurantItem, kDrinkCount> drinks = {{
      {"***", 0, 0, 0, ""},
      {"Milch", 200, 335, 500, ""},
      {"Kakao", 300, 655, 500, ""},
      {"Bier", 400, 210, 500, ""},
      {"Mineralwasser", 200, 0, 500, ""},
      {"Apfelsaft", 300, 235, 500, ""},
      {"Orangensaft", 300, 235, 500, ""},
      {"Kirschsaft", 300, 235, 500, ""},
      {"Kaffee", 200, 5, 250, ""},
      {"Kaffee mit Milch", 250, 10, 250, ""},
      {"Kaffee mit Zucker", 250, 20, 250, ""},
      {"Kaffee mit Milch & Zucker", 250, 30, 250, ""},
      {"Hagebuttentee", 250, 0, 250, ""},
      {"Fencheltee", 250, 0, 250, ""},
      {"Schwarzen Tee", 250, 0, 250, ""},
      {"Schwarzen Tee mit Milch", 250, 5, 250, ""},
      {"Schwarzen Tee mit Zucker", 250, 20, 250, ""},
      {"Schwarzen Tee, Milch & Zucker", 250, 25, 250, ""},
      {"Milch Flip", 380, 134, 1000, "Ein Glas Milch, ein Eigelb, ein Teel\x9A" "ffel Honig und etwas Vanille kr\x8A" "ftig sch\x9Ftteln, mit geriebener Muskatnuss bestreuen und kalt servieren."},
      {"Havanna-Sommer-Drink", 400, 118, 820, "Ananassaft, Orangensaft und Maracujasaft mit einem Schuss Limette und Mineralwasser auf Eis geben, mit einer Orangenscheibe verzieren."},
      {"Evas Liebe", 350, 59, 250, "Apfelsaft und Kirschsaft zu gleichen Teilen mit etwas Zitrone mischen, mit Sodawasser auff\x9Fllen und eine Kirsche hineingeben."},
      {"Orangenmilchshake", 350, 294, 330, "Milch, frisch gepressten Orangensaft, Vanilleeis und etwas Zucker im Mixer schaumig schlagen und sofort servieren."},
      {"Vitaminsto\xA7", 300, 131, 300, "Karottensaft, Orangensaft und den Saft einer halben Zitrone mit einem L\x9A" "ffel Sanddorn verr\x9Fhren und gut gek\x9Fhlt trinken."},
      {"Sangria", 350, 280, 500, "Rotwein mit Orangen- und Zitronenscheiben, etwas Zucker und einem Schuss Orangensaft mischen, eine Stunde ziehen lassen, auf Eis servieren."},
      {"Erdbeer-Drink", 350, 80, 350, "Frische Erdbeeren mit Milch, einem L\x9A" "ffel Zucker und einem Spritzer Zitrone p\x9Frieren, durch ein Sieb gie\xA7" "en und kalt servieren."},
      {"Longdrink Lumumba", 450, 216, 300, "Hei\xA7" "en Kakao in ein Glas geben, einen Schuss Weinbrand hinzuf\x9Fgen, mit geschlagener Sahne bedecken und mit Schokolade bestreuen."},
  }};
  return drinks;
}

// Used in the same way as the drinks, with its own count and its own list in the dialog. The
// recipes are empty here, and the dialog passes 0 as the recipe field for meals, so a text entered
// in that place would not be shown.
std::array<RestaurantItem, kMealCount>& RestaurantMeals() {
  // Some literals are split after a hex escape because the escape takes in every hex digit that
  // follows. In "gro\xA7" "en" the e would otherwise become part of the escape; the same goes for
  // a following a to f or a digit. Keep the split when editing such a name. Entry 0 again means
  // that nothing is ordered.
  static std::array<RestaurantItem, kMealCount> meals = {{
      {"***", 0, 0, 0, ""},
      {"2 Hamburger", 450, 480, 40, ""},
      {"2 Cheeseburger", 500, 557, 40, ""},
      {"Wienerschnitzel", 1000, 329, 40, ""},
      {"J\x8Agerschnitzel", 1200, 700, 120, ""},
      {"Zigeunerschnitzel", 1200, 717, 120, ""},
      {"Deftige Erbseneintopf", 800, 1100, 250, ""},
      {"Linseneintopf", 650, 714, 250, ""},
      {"2 K\x8Asebr\x9Atchen", 200, 350, 40, ""},
      {"1 Bauerplatte", 500, 700, 45, ""},
      {"1 Pizza Tonno", 800, 650, 60, ""},
      {"1 Pizza Hawai", 750, 650, 65, ""},
      {"kleine Salat", 500, 170, 50, ""},
      {"gro\xA7" "en Salat", 700, 300, 140, ""},
      {"Geschnetzelte Rindsleber", 1000, 480, 70, ""},
      {"Lachs mit Kaviarsauce", 2000, 1615, 200, ""},
      {"Matjeshering mit Zwiebeln", 900, 787, 60, ""},
      {"Fischertopf", 1200, 350, 100, ""},
      {"\x86" "berbackene Fischpfanne", 1450, 1252, 300, ""},
      {"Pikanter Fischsalat", 950, 704, 120, ""},
      {"Pizza frutti di mare", 800, 776, 200, ""},
      {"Schweinefilet Piccata", 1200, 464, 130, ""},
      {"Schweinebraten", 1100, 878, 150, ""},
      {"Kasseler Florentine", 1100, 628, 190, ""},
      {"Schweinesteak auf Toast", 1000, 500, 50, ""},
      {"Mexikanische Rouladen", 900, 639, 90, ""},
      {"Schnitzel, indische Art", 1000, 500, 100, ""},
      {"Roastbeef", 1000, 495, 40, ""},
      {"Porterhouse-Steak", 1500, 890, 100, ""},
      {"Rindfleisch mit Zwiebelgem\x9Fse", 1100, 620, 180, ""},
      {"Bratwurst mit Beilagen", 800, 600, 160, ""},
      {"Rindfleisch, chinesisch", 1200, 650, 220, ""},
      {"Chinakohlrouladen", 750, 469, 170, ""},
      {"Sauerbraten", 900, 548, 140, ""},
      {"Leber-Apfel-Spie\xA7" "e", 1100, 418, 120, ""},
      {"Kasserolle mit Gem\x9Fse", 900, 512, 160, ""},
      {"Lebergulasch", 1000, 250, 150, ""},
      {"Cordon bleu", 1200, 467, 100, ""},
      {"Schnitzel a la Holstein", 1200, 953, 90, ""},
      {"Kalbs geschnetzeltes", 1150, 400, 140, ""},
      {"Thunfischsalat", 700, 390, 40, ""},
      {"Wurstgulasch", 700, 589, 140, ""},
      {"Chiligulasch", 750, 573, 230, ""},
      {"Hacksteak mit Spiegelei", 700, 333, 40, ""},
      {"\x86" "berbackener Reistopf", 800, 449, 250, ""},
      {"Bauernfr\x9Fhst\x9F" "ck", 750, 651, 100, ""},
      {"Gebackene H\x8Ahnchenbrust", 850, 350, 60, ""},
      {"Orangen-Pie", 550, 500, 120, ""},
      {"Eierkuchen mit F\x9Fllung", 500, 418, 80, ""},
  }};
  return meals;
}

}  // namespace ui
