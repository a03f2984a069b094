/* Programs that call getch or getche without including conio.h reach the functions under their
   plain names. Only learners' programs link this: the tutor's own curses library has a getch. */
int rtl_getch(void);
int rtl_getche(void);

int getch(void) { return rtl_getch(); }
int getche(void) { return rtl_getche(); }
