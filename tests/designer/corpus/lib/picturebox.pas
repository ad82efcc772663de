// A programmer's own widget, which the designer does not know: viewer_program.pas
// places it on its form.
unit picturebox;

{$mode objfpc}{$H+}

interface

uses
  zvl_widget;

type
  TPictureBox = class(TzvlWidget)
  end;

implementation

end.
