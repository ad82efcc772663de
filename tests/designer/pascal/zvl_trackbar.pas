// Present so that uses clauses naming it compile; zvl_main declares the classes.
unit zvl_trackbar;

interface

implementation

end.
