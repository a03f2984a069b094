/* a linked list without stdlib.h or string.h: malloc's pointer must stay whole */
struct node {
    char name[20];
    struct node *next;
};

main()
{
    struct node *head = 0, *p;
    char *names[3];
    static char names2[8];
    int i;
    names[0] = "Zhang"; names[1] = "Wang"; names[2] = "Li";
    for (i = 0; i < 3; i++) {
        p = (struct node *)malloc(sizeof(struct node));
        strcpy(p->name, names[i]);
        /* Each node goes in front of the last, so the list prints backwards: Li, Wang, Zhang. */
        p->next = head;
        head = p;
    }
    for (p = head; p != 0; p = p->next)
        printf("%s %d\n", p->name, strlen(p->name));
    /* No declaration here says that sqrt and atof return double and atol long, yet 1.414, 5.0 and
       140000 depend on it. */
    printf("%.3f %.1f %ld\n", sqrt(2.0), atof("2.5") * 2, atol("70000") * 2);
    strcpy(names2, "a,b");
    printf("%s\n", strtok(names2, ","));
}
